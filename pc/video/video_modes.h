// What each adapter kind can do: the BIOS modes it sets and how each is laid out, where its
// display memory answers, and how the kind reports itself to the configuration query and to
// the EGA information request.
#pragma once
#include <cstdint>
#include <optional>

#include "services/bios.h"
#include "pc/video/adapter_kind.h"

namespace pc {

// How a mode lays out display memory and what the picture is made of.
enum class ModeLayout : uint8_t {
  colour_text,      // 80 x 25 character and attribute words at B800h
  mono_text,        // the same at B000h, with monochrome attributes
  cga_two_colour,   // 640 x 200, 1 bit a pixel, two interleaved banks at B800h
  cga_four_colour,  // 320 x 200, 2 bits a pixel, two interleaved banks at B800h
  planar16,         // 640 x 200, four planes at A000h behind the graphics controller
};

namespace video_mode {
constexpr uint8_t text_80x25_grey = 2;
constexpr uint8_t text_80x25 = 3;
constexpr uint8_t cga_320x200x4 = 4;
constexpr uint8_t cga_320x200x4_grey = 5;
constexpr uint8_t cga_640x200x2 = 6;
constexpr uint8_t mono_text_80x25 = 7;
constexpr uint8_t ega_640x200x16 = 14;
// Set in a mode-set request on EGA, VGA and MCGA: keep display memory as it is.
constexpr uint8_t keep_memory_flag = 0x80;
}  // namespace video_mode

struct ModeInfo {
  uint8_t mode;
  ModeLayout layout;
  uint8_t columns;  // character columns of the BIOS text grid
};

constexpr int text_rows = 25;
constexpr uint32_t text_page_bytes = 0x1000;  // 80 x 25 words, rounded up to a page
constexpr int max_pages = 8;

// The mode `mode` on an adapter of `kind`, or nothing when that adapter cannot set it.
std::optional<ModeInfo> find_mode(AdapterKind kind, uint8_t mode);

// The mode the BIOS sets at power-on: colour text, or monochrome text on a monochrome display.
uint8_t power_on_mode(AdapterKind kind);

// EGA and VGA (with either monitor): graphics controller, sequencer, attribute palette
// registers, and the BIOS services that go with them.
bool has_ega_registers(AdapterKind kind);

// Where display memory answers in a layout: linear addresses base .. base + size - 1. The planar
// layout maps 64 KiB of plane words; the others map a byte buffer, repeated every
// byte_mask + 1 bytes where the card has less memory than its window.
struct MemoryWindow {
  uint32_t base;
  uint32_t size;
  uint32_t byte_mask;
  bool planar;
};
MemoryWindow memory_window(AdapterKind kind, ModeLayout layout);

// Size of the byte buffer behind every non-planar window.
constexpr uint32_t byte_memory_size = 0x8000;

VideoConfig video_config(AdapterKind kind, uint8_t mode);

// The answer to the EGA information request (12h, BL = 10h), or the registers unchanged
// (BH = FFh) where the adapter has no EGA BIOS.
EgaInfo ega_info_for(AdapterKind kind);

}  // namespace pc
