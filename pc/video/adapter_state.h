// The adapter's state behind VideoAdapter: planar memory and its registers, the byte memory of
// the text and CGA layouts, the current mode and memory window, the palette registers and the
// BIOS cursor. Shared by the adapter's source files only.
#pragma once
#include <array>
#include <cstdint>

#include "pc/video/adapter.h"
#include "pc/video/ega_planes.h"
#include "pc/video/palette.h"
#include "pc/video/video_modes.h"

namespace pc {

struct VideoAdapter::State {
  EgaPlanes planes;
  std::array<uint8_t, byte_memory_size> bytes{};
  ModeInfo mode{};
  MemoryWindow window{};
  PaletteRegisters palette{};
  uint8_t overscan = 0;
  uint8_t graphics_index = 0;
  uint8_t sequencer_index = 0;
  std::array<CursorPosition, max_pages> cursor{};
  CursorType cursor_type{};

  bool in_window(uint32_t linear) const { return linear - window.base < window.size; }
  // Text pages the card's memory holds in a text layout.
  int text_pages() const;
  // Byte memory offset of pixel row y in the CGA layouts: even rows in the first 8 KiB bank,
  // odd rows in the second, 80 bytes a row.
  static uint32_t cga_row_offset(int y);
};

}  // namespace pc
