// The machine's fixed numbers, each defined once: timer clock and divisors, port numbers,
// segments and the BIOS data area addresses that programs read directly.
#pragma once
#include <cstdint>

namespace pc {

constexpr uint32_t pit_clock_hz = 1193182;
constexpr uint32_t pit_tick_divisor = 65536;   // channel 0 at power-on: about 18.2 ticks a second
constexpr uint32_t ticks_per_day = 1573040;    // the BIOS tick count wraps to 0 at midnight
constexpr uint32_t soundkit_divisor = 72;      // sample rate of the sound kit: pit_clock_hz / 72

namespace port {
constexpr uint16_t pit_channel0 = 0x40;
constexpr uint16_t pit_channel2 = 0x42;
constexpr uint16_t pit_command = 0x43;
constexpr uint16_t system_control = 0x61;      // bit 0 timer-2 gate, bit 1 speaker data
constexpr uint16_t sequencer_index = 0x3C4;
constexpr uint16_t sequencer_data = 0x3C5;
constexpr uint16_t graphics_index = 0x3CE;
constexpr uint16_t graphics_data = 0x3CF;
}  // namespace port

namespace segment {
constexpr uint16_t bios_data = 0x0040;
constexpr uint16_t ega_memory = 0xA000;
constexpr uint16_t cga_memory = 0xB800;
constexpr uint16_t bios_rom = 0xF000;
}  // namespace segment

// Offsets in segment 0 (the interrupt vector table and the BIOS data area).
namespace low_memory {
constexpr uint16_t tick_count = 0x046C;        // double word, ticks since midnight
constexpr uint16_t midnight_flag = 0x0470;
constexpr uint16_t keyboard_flags = 0x0417;
constexpr uint16_t keyboard_head = 0x041A;
constexpr uint16_t keyboard_tail = 0x041C;
constexpr uint16_t keyboard_buffer = 0x041E;   // 16 words
constexpr uint16_t keyboard_buffer_end = 0x043E;
constexpr uint16_t video_mode = 0x0449;
constexpr uint16_t intra_app_area = 0x04F0;    // 16 bytes for programs to hand each other data
}  // namespace low_memory

}  // namespace pc
