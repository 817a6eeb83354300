// The program-facing services of far memory, ports, the keyboard BIOS, the wait service, the
// mouse driver, interrupt vectors and the clock, each forwarded to the current machine.
//
// Built with PC_FAR_GUARD (the sanitize and fuzz builds), every far access of a program is
// checked against the DOS memory arena first: a byte of a control block or of a free block
// stops the run with a report, as an out-of-bounds access stops it under the host's sanitizers.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "services/bios.h"
#include "services/dos.h"
#include "pc/kernel/dos.h"
#include "services/far.h"
#include "pc/machine.h"
#include "services/mouse.h"
#include "services/ports.h"

namespace pc {

namespace {

#if defined(PC_FAR_GUARD) && PC_FAR_GUARD
[[noreturn]] void stop_at(FarPtr p, const char* access) {
  std::fprintf(stderr, "far memory guard: %s of %04X:%04X (%05X) outside every allocated DOS memory block\n", access,
               p.seg, p.off, static_cast<unsigned>(linear_address(p)));
  std::abort();
}

void guard(Machine& m, FarPtr p, const char* access) {
  if (!m.dos().may_access(linear_address(p))) stop_at(p, access);
}
#else
void guard(Machine&, FarPtr, const char*) {}
#endif

uint8_t read_byte(Machine& m, FarPtr p) {
  guard(m, p, "read");
  return m.memory().read8(linear_address(p));
}

void write_byte(Machine& m, FarPtr p, uint8_t value) {
  guard(m, p, "write");
  m.memory().write8(linear_address(p), value);
}

// The runs of linear addresses that `count` bytes from `p` on cover: one, or two where the
// offset wraps round its segment or the address wraps round the 1 MiB space. Each is handed to
// `run(linear, first_index, length)`.
template <typename Run>
void linear_runs(FarPtr p, uint16_t count, Run run) {
  uint32_t index = 0;
  while (index < count) {
    const FarPtr at = far_offset(p, static_cast<uint16_t>(index));
    const uint32_t linear = linear_address(at);
    const uint32_t to_offset_wrap = 0x10000u - at.off;
    const uint32_t to_space_end = Memory::size_bytes - linear;
    const uint32_t length = std::min({count - index, to_offset_wrap, to_space_end});
    run(linear, index, length);
    index += length;
  }
}

#if defined(PC_FAR_GUARD) && PC_FAR_GUARD
// Each byte in turn, as single accesses are checked, with one look at the arena for each run of
// bytes it leaves open.
void guard_all(Machine& m, FarPtr p, uint16_t count, const char* access) {
  uint32_t open_from = 0;
  uint32_t open_to = 0;
  for (uint16_t i = 0; i < count; ++i) {
    const FarPtr at = far_offset(p, i);
    const uint32_t linear = linear_address(at);
    if (linear - open_from < open_to - open_from) continue;
    open_from = linear;
    open_to = m.dos().accessible_end(linear, linear + (count - i));
    if (open_to <= linear) stop_at(at, access);
  }
}
#else
void guard_all(Machine&, FarPtr, uint16_t, const char*) {}
#endif

}  // namespace

uint8_t peekb(FarPtr p) { return read_byte(current_machine(), p); }

void pokeb(FarPtr p, uint8_t value) { write_byte(current_machine(), p, value); }

void far_read(FarPtr src, void* dst, uint16_t count) {
  auto* out = static_cast<uint8_t*>(dst);
  Machine& m = current_machine();
  guard_all(m, src, count, "read");
  linear_runs(src, count, [&](uint32_t linear, uint32_t index, uint32_t length) {
    m.memory().read_block(linear, out + index, length);
  });
}

void far_write(FarPtr dst, const void* src, uint16_t count) {
  const auto* in = static_cast<const uint8_t*>(src);
  Machine& m = current_machine();
  guard_all(m, dst, count, "write");
  linear_runs(dst, count, [&](uint32_t linear, uint32_t index, uint32_t length) {
    m.memory().write_block(linear, in + index, length);
  });
}

void far_copy(FarPtr dst, FarPtr src, uint16_t count) {
  Machine& m = current_machine();
  for (uint16_t i = 0; i < count; ++i) write_byte(m, far_offset(dst, i), read_byte(m, far_offset(src, i)));
}

void far_fill(FarPtr dst, uint8_t value, uint16_t count) {
  Machine& m = current_machine();
  guard_all(m, dst, count, "write");
  linear_runs(dst, count, [&](uint32_t linear, uint32_t, uint32_t length) { m.memory().fill(linear, value, length); });
}

uint8_t inp(uint16_t port) { return current_machine().in(port); }

void outp(uint16_t port, uint8_t value) { current_machine().out(port, value); }

void outpw(uint16_t port, uint16_t value) {
  Machine& m = current_machine();
  const auto low = static_cast<uint8_t>(value);
  const auto high = static_cast<uint8_t>(value >> 8);
  const auto next = static_cast<uint16_t>(port + 1);
  // An adapter register set in one write (index, then data) is one call to the adapter.
  if ((port & 1) == 0 && m.adapter().handles_port(port)) {
    m.adapter().out_index_and_data(port, low, high);
    return;
  }
  m.out(port, low);
  m.out(next, high);
}

uint16_t bios_key_read() { return current_machine().keyboard().read(); }

bool bios_key_peek(uint16_t& key_word) { return current_machine().keyboard().peek(key_word); }

uint8_t bios_shift_flags() { return current_machine().keyboard().shift_flags(); }

void bios_wait_us(uint32_t microseconds) {
  Machine& m = current_machine();
  m.host().wait_until(m.now_us() + microseconds);
}

uint16_t mouse_reset(uint16_t& buttons) { return current_machine().mouse().reset(buttons); }

void mouse_show() { current_machine().mouse().show(); }

void mouse_hide() { current_machine().mouse().hide(); }

MouseState mouse_get_state() {
  Machine& m = current_machine();
  m.host().idle();
  return m.mouse().state();
}

void mouse_set_position(int16_t x, int16_t y) { current_machine().mouse().set_position(x, y); }

void mouse_set_graphics_pointer(int16_t hot_x, int16_t hot_y, const uint16_t* masks32) {
  current_machine().mouse().set_graphics_pointer(hot_x, hot_y, masks32);
}

MouseMotion mouse_get_motion() {
  Machine& m = current_machine();
  m.host().idle();
  return m.mouse().take_motion();
}

FarPtr dos_get_vector(uint8_t interrupt_number) {
  Memory& memory = current_machine().memory();
  const uint32_t entry = static_cast<uint32_t>(interrupt_number) * 4;
  return FarPtr{memory.read16(entry + 2), memory.read16(entry)};
}

DosDate dos_get_date() {
  DateTime t = current_machine().date_time();
  const int64_t days = days_since_1980(t.year, t.month, t.day);
  // 1980-01-01 was a Tuesday (weekday 2, Sunday being 0).
  const uint8_t weekday = static_cast<uint8_t>((days + 2) % 7);
  return DosDate{static_cast<uint16_t>(t.year), static_cast<uint8_t>(t.month), static_cast<uint8_t>(t.day), weekday};
}

DosTime dos_get_time() {
  DateTime t = current_machine().date_time();
  return DosTime{static_cast<uint8_t>(t.hour), static_cast<uint8_t>(t.minute), static_cast<uint8_t>(t.second), 0};
}

}  // namespace pc
