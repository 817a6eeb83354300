// The BIOS keyboard buffer and shift flags in the BIOS data area, key repeat, and the DOS
// console's two-step reading of extended keys.
#include "pc/keyboard.h"

#include "services/constants.h"
#include "pc/host.h"
#include "pc/memory.h"

namespace pc {

namespace {
// Head and tail hold offsets from this segment, not linear addresses, so the buffer bounds below
// subtract 0x400 and each access to a key word adds bda_base back.
constexpr uint32_t bda_base = static_cast<uint32_t>(segment::bios_data) << 4;
constexpr uint16_t buffer_start = low_memory::keyboard_buffer - 0x400;
constexpr uint16_t buffer_end = low_memory::keyboard_buffer_end - 0x400;

// `toggles` marks a lock: a press flips its flag and its release is ignored. The other keys set
// their flag while they are down.
struct Modifier {
  uint8_t scan;
  uint8_t flag;
  bool toggles;
};
constexpr Modifier modifiers[] = {
    {scan::left_shift, shift_flag::left_shift, false}, {scan::right_shift, shift_flag::right_shift, false},
    {scan::ctrl, shift_flag::ctrl, false},             {scan::alt, shift_flag::alt, false},
    {scan::num_lock, shift_flag::num_lock, true},      {scan::caps_lock, shift_flag::caps_lock, true},
    {scan::scroll_lock, shift_flag::scroll_lock, true},
};

const Modifier* modifier_for(uint8_t scan_code) {
  for (const Modifier& m : modifiers) {
    if (m.scan == scan_code) return &m;
  }
  return nullptr;
}
}  // namespace

// Equal head and tail mean an empty buffer, so both must start at the same valid slot before a key
// is put or got.
Keyboard::Keyboard(Memory& memory, Host& host) : memory_(memory), host_(host) {
  memory_.write16(low_memory::keyboard_head, buffer_start);
  memory_.write16(low_memory::keyboard_tail, buffer_start);
}

uint8_t Keyboard::shift_flags() const { return memory_.raw()[low_memory::keyboard_flags]; }

void Keyboard::set_shift_flags(uint8_t flags) { memory_.raw()[low_memory::keyboard_flags] = flags; }

void Keyboard::press(KeyStroke key) {
  if (const Modifier* m = modifier_for(key.scan)) {
    uint8_t flags = shift_flags();
    flags = m->toggles ? static_cast<uint8_t>(flags ^ m->flag) : static_cast<uint8_t>(flags | m->flag);
    set_shift_flags(flags);
    return;
  }
  // The key's own scan code goes along because the word may carry another: Shift+F1 stores 54h,
  // but its release arrives as 3Bh. When there is no word, the key held before stays held.
  if (std::optional<KeyStroke> word = bios_key_word(key, shift_flags())) hold(key.scan, *word);
}

void Keyboard::press_typed(KeyStroke key) { hold(key.scan, key); }

// Only the latest key repeats, as it replaces the one held before. It becomes the held key even if
// the full buffer dropped its first word.
void Keyboard::hold(uint8_t key_scan, KeyStroke word) {
  buffer_put(static_cast<uint16_t>((word.scan << 8) | word.character));
  held_ = word;
  held_scan_ = key_scan;
  next_repeat_us_ = host_.now_us() + repeat_delay_us;
}

void Keyboard::release(uint8_t scan_code) {
  if (const Modifier* m = modifier_for(scan_code)) {
    if (!m->toggles) set_shift_flags(static_cast<uint8_t>(shift_flags() & ~m->flag));
    return;
  }
  if (held_ && held_scan_ == scan_code) held_.reset();
}

// The lock flags stay as they are, since they do not depend on a key being down.
void Keyboard::release_all() {
  held_.reset();
  set_shift_flags(static_cast<uint8_t>(shift_flags() & ~(shift_flag::left_shift | shift_flag::right_shift |
                                                         shift_flag::ctrl | shift_flag::alt)));
}

void Keyboard::repeat_due_keys() {
  if (!held_) return;
  uint64_t now = host_.now_us();
  // Catches up on every repeat missed since the last call. With the deadline at 500000 and the
  // time 720000, three words go in and the deadline becomes 800000; adding to the deadline, not to
  // `now`, keeps the rate steady.
  while (held_ && now >= next_repeat_us_) {
    buffer_put(static_cast<uint16_t>((held_->scan << 8) | held_->character));
    next_repeat_us_ += repeat_interval_us;
  }
}

bool Keyboard::buffer_put(uint16_t word) {
  uint16_t head = memory_.read16(low_memory::keyboard_head);
  uint16_t tail = memory_.read16(low_memory::keyboard_tail);
  uint16_t next = static_cast<uint16_t>(tail + 2);
  if (next >= buffer_end) next = buffer_start;
  // One slot is always left unused, because filling it would make tail equal head, which means
  // empty. The 16-word buffer thus holds 15 keys.
  if (next == head) return false;  // full: the key is lost, as on a real PC
  memory_.write16(bda_base + tail, word);
  memory_.write16(low_memory::keyboard_tail, next);
  return true;
}

bool Keyboard::buffer_get(uint16_t& word, bool remove) {
  uint16_t head = memory_.read16(low_memory::keyboard_head);
  uint16_t tail = memory_.read16(low_memory::keyboard_tail);
  if (head == tail) return false;
  word = memory_.read16(bda_base + head);
  if (remove) {
    uint16_t next = static_cast<uint16_t>(head + 2);
    if (next >= buffer_end) next = buffer_start;
    memory_.write16(low_memory::keyboard_head, next);
  }
  return true;
}

bool Keyboard::peek(uint16_t& key_word) {
  repeat_due_keys();
  if (buffer_get(key_word, false)) return true;
  // A key that arrives or a repeat that falls due during idle() is still seen by this call.
  host_.idle();
  repeat_due_keys();
  return buffer_get(key_word, false);
}

uint16_t Keyboard::read() {
  uint16_t word = 0;
  repeat_due_keys();
  while (!buffer_get(word, false)) {
    // The wait is given the next repeat time because a held key can fill the buffer without new
    // input. The loop looks again, as a wait may end with no key stored.
    host_.wait_for_input(next_repeat_us());
    repeat_due_keys();
  }
  buffer_get(word, true);
  return word;
}

bool Keyboard::console_ready() {
  if (console_pending_scan_) return true;
  uint16_t word = 0;
  return peek(word);
}

// F1, stored as 3B00h, reads as 0 and then 3Bh. The second byte is kept outside the BIOS buffer,
// so read() and peek() do not see it.
uint8_t Keyboard::console_read() {
  if (console_pending_scan_) {
    uint8_t s = *console_pending_scan_;
    console_pending_scan_.reset();
    return s;
  }
  uint16_t word = read();
  uint8_t character = static_cast<uint8_t>(word);
  if (character == 0) {
    console_pending_scan_ = static_cast<uint8_t>(word >> 8);
    return 0;
  }
  return character;
}

}  // namespace pc
