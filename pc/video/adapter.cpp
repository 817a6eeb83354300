// The adapter's memory routing, its register ports, and the BIOS mode set and palette services.
#include "pc/video/adapter.h"

#include <algorithm>
#include <cstring>

#include "services/constants.h"

#include "pc/video/adapter_state.h"

namespace pc {

namespace {

constexpr uint8_t blank_character = 0x20;
constexpr uint8_t normal_attribute = 0x07;
constexpr uint8_t sequencer_index_bits = 0x07;
constexpr uint8_t mode_number_bits = 0x7F;
constexpr CursorType colour_cursor{6, 7};
constexpr CursorType mono_cursor{11, 12};

// The number of the eight bytes of `differing` that are not zero: a byte that is not has its top
// bit set by adding 7Fh to its low seven bits, or already; the top bits, moved down to ones, are
// summed into the top byte by one multiplication.
uint64_t nonzero_bytes(uint64_t differing) {
  // Adding 7Fh to seven bits gives at most FEh, so no carry crosses into the next byte: 00h gives
  // 7Fh with its top bit clear, 01h gives 80h, and 80h gives 7Fh but gets its top bit back from
  // the OR.
  constexpr uint64_t low_bits = 0x7F7F7F7F7F7F7F7Full;
  constexpr uint64_t ones = 0x0101010101010101ull;
  const uint64_t top_bits = (((differing & low_bits) + low_bits) | differing) & ~low_bits;
  // The multiplication puts the sum of all eight ones in the top byte; the sum is at most 8, so no
  // lower byte overflows into it.
  return ((top_bits >> 7) * ones) >> 56;
}

// How many of the `count` bytes are not `value`, eight bytes at a time.
uint64_t bytes_other_than(const uint8_t* bytes, uint32_t count, uint8_t value) {
  // Copies `value` into all eight bytes (07h becomes 0707070707070707h), so the XOR below leaves a
  // zero byte exactly where the memory already holds `value`.
  const uint64_t pattern = 0x0101010101010101ull * value;
  uint64_t other = 0;
  uint32_t i = 0;
  for (; i + sizeof(uint64_t) <= count; i += sizeof(uint64_t)) {
    uint64_t word = 0;
    // Copied rather than read through a cast pointer, since `bytes + i` need not be aligned; the
    // host's byte order does not matter because only a count is taken.
    std::memcpy(&word, bytes + i, sizeof word);
    other += nonzero_bytes(word ^ pattern);
  }
  for (; i < count; ++i) other += bytes[i] != value ? 1u : 0u;
  return other;
}

// How many of the `count` bytes at `to` differ from those at `from`, eight bytes at a time.
uint64_t bytes_differing(const uint8_t* to, const uint8_t* from, uint32_t count) {
  uint64_t differing = 0;
  uint32_t i = 0;
  for (; i + sizeof(uint64_t) <= count; i += sizeof(uint64_t)) {
    uint64_t old_word = 0;
    uint64_t new_word = 0;
    std::memcpy(&old_word, to + i, sizeof old_word);
    std::memcpy(&new_word, from + i, sizeof new_word);
    differing += nonzero_bytes(old_word ^ new_word);
  }
  for (; i < count; ++i) differing += to[i] != from[i] ? 1u : 0u;
  return differing;
}

// The accesses of `count` bytes from `linear` that land in a window of plain bytes, a run of its
// buffer at a time between the places where the window repeats it, each handed to
// `run(buffer offset, index of its first access, length)` in address order; the accesses outside
// the window reach nothing, as single ones there do. The window's byte mask must be one less than
// a power of two.
template <typename Run>
void each_plain_run(const MemoryWindow& w, uint32_t linear, uint32_t count, Run run) {
  // Summed in 64 bits so that neither end can wrap. A range that misses the window altogether
  // leaves `at` at or past `end`, and the loop never runs.
  const uint64_t end = std::min<uint64_t>(uint64_t{linear} + count, uint64_t{w.base} + w.size);
  uint64_t at = std::max(linear, w.base);
  while (at < end) {
    const auto offset = static_cast<uint32_t>(at - w.base) & w.byte_mask;
    // A run stops where the mask would wrap the offset. With a mask of 3FFFh, four bytes from
    // window offset 3FFEh, all inside the window, become a run of two at buffer offset 3FFEh and a
    // run of two at offset 0 with index 2.
    const auto length = static_cast<uint32_t>(std::min<uint64_t>(end - at, w.byte_mask + 1u - offset));
    run(offset, static_cast<uint32_t>(at - linear), length);
    at += length;
  }
}

// Zero only when the set bits are an unbroken run from bit 0: 3FFFh & 4000h is 0, but 5FFFh &
// 6000h is 4000h. With a gap in the mask, neighbouring addresses need not be neighbours in the
// buffer, so callers must then go byte by byte.
bool repeats_by_power_of_two(const MemoryWindow& w) { return (w.byte_mask & (w.byte_mask + 1)) == 0; }

}  // namespace

int VideoAdapter::State::text_pages() const {
  // Counts from the mask, the bytes that are really distinct, and not from the window's size,
  // which may hold repeats of them.
  const int pages = static_cast<int>((window.byte_mask + 1) / text_page_bytes);
  return pages < max_pages ? pages : max_pages;
}

uint32_t VideoAdapter::State::cga_row_offset(int y) {
  constexpr uint32_t bank_bytes = 0x2000;
  constexpr uint32_t row_bytes = 80;
  const auto row = static_cast<uint32_t>(y);
  // Even rows lie in the first bank and odd rows in the second: row 5 is at 2000h + 80 * 2 =
  // 20A0h.
  return bank_bytes * (row & 1) + row_bytes * (row >> 1);
}

VideoAdapter::VideoAdapter(AdapterKind kind)
    : kind_(kind), ega_registers_(has_ega_registers(kind)), state_(std::make_unique<State>()) {
  // Needs `state_` already built, and sets the plain_ members that the block operations test.
  set_mode(power_on_mode(kind));
  // The mode set counts itself as a change; starting up should not show as one.
  changes_ = 0;
}

VideoAdapter::~VideoAdapter() = default;

bool VideoAdapter::maps(uint32_t linear) const { return state_->in_window(linear); }

uint8_t VideoAdapter::read_planar(uint32_t linear) {
  State& s = *state_;
  // An access outside the window returns before reaching the planes, so it leaves the latches as
  // they were.
  if (!s.in_window(linear)) return empty_bus;
  return s.planes.read(static_cast<uint16_t>(linear - s.window.base));
}

// A CPU write in the 16-colour mode; true when it changed a plane byte.
inline bool VideoAdapter::store_planar(State& s, uint32_t linear, uint8_t value) {
  // The window test must come first: the offset is cut to 16 bits, and an address outside would
  // otherwise alias onto a plane byte.
  return s.in_window(linear) && s.planes.write(static_cast<uint16_t>(linear - s.window.base), value);
}

void VideoAdapter::write_planar(uint32_t linear, uint8_t value) {
  if (store_planar(*state_, linear, value)) ++changes_;
}

void VideoAdapter::fill(uint32_t linear, uint8_t value, uint32_t count) {
  State& s = *state_;
  const MemoryWindow& w = s.window;
  uint64_t changed = 0;
  // A null pointer marks the planar layout, where a write's effect depends on the registers and
  // latches, so each byte goes through the planes singly.
  if (plain_bytes_ == nullptr) {
    for (uint32_t i = 0; i < count; ++i) changed += store_planar(s, linear + i, value) ? 1u : 0u;
    changes_ += changed;
    return;
  }
  if (!repeats_by_power_of_two(w)) {
    for (uint32_t i = 0; i < count; ++i) write(linear + i, value);
    return;
  }
  each_plain_run(w, linear, count, [&](uint32_t offset, uint32_t, uint32_t length) {
    uint8_t* bytes = s.bytes.data() + offset;
    // Counted before the bytes are overwritten. Where the range meets a repeat of the window, the
    // later run compares against what the earlier one stored, just as single writes would.
    changed += bytes_other_than(bytes, length, value);
    std::fill_n(bytes, length, value);
  });
  changes_ += changed;
}

void VideoAdapter::write_block(uint32_t linear, const uint8_t* bytes, uint32_t count) {
  const MemoryWindow& w = state_->window;
  if (plain_bytes_ == nullptr || !repeats_by_power_of_two(w)) {
    for (uint32_t i = 0; i < count; ++i) write(linear + i, bytes[i]);
    return;
  }
  uint64_t changed = 0;
  each_plain_run(w, linear, count, [&](uint32_t offset, uint32_t index, uint32_t length) {
    uint8_t* to = state_->bytes.data() + offset;
    // The comparison has to precede the copy, or old and new bytes would always match and no
    // change would be counted.
    changed += bytes_differing(to, bytes + index, length);
    std::memmove(to, bytes + index, length);
  });
  changes_ += changed;
}

void VideoAdapter::read_block(uint32_t linear, uint8_t* bytes, uint32_t count) {
  const MemoryWindow& w = state_->window;
  if (plain_bytes_ == nullptr || !repeats_by_power_of_two(w)) {
    for (uint32_t i = 0; i < count; ++i) bytes[i] = read(linear + i);  // planar reads load the latches
    return;
  }
  // Filled first because the runs cover only accesses inside the window: for a range starting 16
  // bytes below it, the first 16 bytes stay `empty_bus` and the first run has index 16.
  std::fill_n(bytes, count, empty_bus);
  each_plain_run(w, linear, count, [&](uint32_t offset, uint32_t index, uint32_t length) {
    std::memmove(bytes + index, state_->bytes.data() + offset, length);
  });
}

uint8_t VideoAdapter::in(uint16_t port) {
  // Only the VGA kind lets registers be read back; the other kinds accept writes to them but
  // answer a read with an empty bus.
  if (!handles_port(port) || kind_ != AdapterKind::vga) return empty_bus;
  State& s = *state_;
  switch (port) {
    case port::sequencer_index: return s.sequencer_index;
    case port::sequencer_data: return s.planes.sequencer_register(s.sequencer_index);
    case port::graphics_index: return s.graphics_index;
    case port::graphics_data: return s.planes.graphics_register(s.graphics_index);
    default: return empty_bus;
  }
}

void VideoAdapter::out(uint16_t port, uint8_t value) {
  if (!handles_port(port)) return;
  State& s = *state_;
  switch (port) {
    // The index stays selected until the next index write or mode set, so several data writes may
    // follow one selection. Masking keeps it in range: 0Ah selects 2.
    case port::sequencer_index: s.sequencer_index = value & sequencer_index_bits; break;
    case port::sequencer_data: s.planes.set_sequencer_register(s.sequencer_index, value); break;
    case port::graphics_index: s.graphics_index = value & graphics_index_bits; break;
    case port::graphics_data: s.planes.set_graphics_register(s.graphics_index, value); break;
    default: break;
  }
}

// Leaves the same state as an index write followed by a data write through `out`, including the
// selected index; an `index_port` that is neither index register does nothing.
void VideoAdapter::out_index_and_data(uint16_t index_port, uint8_t index, uint8_t value) {
  State& s = *state_;
  if (!ega_registers_) return;
  if (index_port == port::graphics_index) {
    s.graphics_index = index & graphics_index_bits;
    s.planes.set_graphics_register(s.graphics_index, value);
  } else if (index_port == port::sequencer_index) {
    s.sequencer_index = index & sequencer_index_bits;
    s.planes.set_sequencer_register(s.sequencer_index, value);
  }
}

bool VideoAdapter::set_mode(uint8_t requested) {
  // Where the keep flag is not known, the top bit stays part of the number: 8Dh is looked up as
  // 0Dh on kinds that know the flag and as 8Dh on the rest.
  const bool keep_flag_known = has_ega_registers(kind_) || kind_ == AdapterKind::mcga;
  const bool keep_memory = keep_flag_known && (requested & video_mode::keep_memory_flag) != 0;
  const uint8_t number = keep_flag_known ? (requested & mode_number_bits) : requested;
  const std::optional<ModeInfo> info = find_mode(kind_, number);
  // Nothing has been modified yet, so an unsupported mode leaves the current one fully in force.
  if (!info) return false;

  State& s = *state_;
  s.mode = *info;
  s.window = memory_window(kind_, info->layout);
  // These four repeat the window's fields and must be set together with it; a stale pointer would
  // send planar accesses to the plain buffer.
  plain_bytes_ = s.window.planar ? nullptr : s.bytes.data();
  plain_base_ = s.window.base;
  plain_size_ = s.window.size;
  plain_mask_ = s.window.byte_mask;
  const bool text = info->layout == ModeLayout::colour_text || info->layout == ModeLayout::mono_text;
  if (!keep_memory) {
    if (info->layout == ModeLayout::planar16) {
      s.planes.clear();
    } else if (text) {
      // Blanks the whole buffer in character and attribute pairs, not just the part the window
      // shows.
      for (size_t i = 0; i < s.bytes.size(); i += 2) {
        s.bytes[i] = blank_character;
        s.bytes[i + 1] = normal_attribute;
      }
    } else {
      s.bytes.fill(0);
    }
  }
  // From here on everything is reset even when the memory is kept: registers, palette, overscan
  // and every page's cursor.
  s.planes.reset_registers();
  s.graphics_index = 0;
  s.sequencer_index = 0;
  s.palette = has_ega_registers(kind_) ? default_palette_registers(info->layout) : PaletteRegisters{};
  s.overscan = 0;
  s.cursor.fill(CursorPosition{});
  s.cursor_type = info->layout == ModeLayout::mono_text ? mono_cursor : colour_cursor;
  ++changes_;
  return true;
}

uint8_t VideoAdapter::mode() const { return state_->mode.mode; }

uint8_t VideoAdapter::columns() const { return state_->mode.columns; }

bool VideoAdapter::text_mode() const {
  const ModeLayout layout = state_->mode.layout;
  return layout == ModeLayout::colour_text || layout == ModeLayout::mono_text;
}

void VideoAdapter::set_cursor_type(uint8_t start_line, uint8_t end_line) {
  state_->cursor_type = CursorType{start_line, end_line};
}

void VideoAdapter::set_cursor_position(uint8_t page, uint8_t row, uint8_t column) {
  // `page` indexes the cursor array, so one past the end is ignored here and reads back as a
  // default position in `cursor_position`.
  if (page >= max_pages) return;
  state_->cursor[page] = CursorPosition{row, column};
}

CursorPosition VideoAdapter::cursor_position(uint8_t page) const {
  return page < max_pages ? state_->cursor[page] : CursorPosition{};
}

CursorType VideoAdapter::cursor_type() const { return state_->cursor_type; }

void VideoAdapter::set_palette_register(uint8_t reg, uint8_t value) {
  if (!has_ega_registers(kind_)) return;
  State& s = *state_;
  value &= palette_value_mask;
  if (reg < palette_register_count) {
    s.palette[reg] = value;
  } else if (reg == overscan_register) {
    s.overscan = value;
  } else {
    // An unknown register changes nothing and is not counted; a known one counts as a change even
    // when it is given the value it already holds.
    return;
  }
  ++changes_;
}

uint8_t VideoAdapter::palette_register(uint8_t reg) const {
  if (reg < palette_register_count) return state_->palette[reg];
  return reg == overscan_register ? state_->overscan : 0;
}

uint32_t VideoAdapter::latches() const { return state_->planes.latches(); }

EgaInfo VideoAdapter::ega_info() const { return ega_info_for(kind_); }

VideoConfig VideoAdapter::config() const { return video_config(kind_, mode()); }

}  // namespace pc
