// How the screen lies in display memory, for the screen unit's own drawing code: the segment,
// the two banks of lines, the byte that shows four pixels of one colour, and a masked write.
// Offsets are 16-bit and wrap within the segment, as a far pointer's offset does.
#pragma once
#include <cstdint>

#include "services/constants.h"
#include "services/far.h"

constexpr uint16_t ScreenBytesPerLine = 80;
constexpr uint16_t ScreenBankBytes = 8192;
constexpr uint8_t PixelsPerByte = 4;
constexpr uint8_t BitsPerPixel = 2;
constexpr uint8_t ColorMask = 3;

// The byte whose four pixels all show `color`.
constexpr uint8_t ColorByte(uint8_t color) { return static_cast<uint8_t>((color & ColorMask) * 0x55); }

// Where line y begins: 8192 x (y mod 2) + 80 x (y div 2).
constexpr uint16_t LineOffset(int16_t y) {
  const uint16_t line = static_cast<uint16_t>(y);
  return static_cast<uint16_t>((line & 1u) * ScreenBankBytes + (line >> 1) * ScreenBytesPerLine);
}

// From the start of line y to the start of line y + 1: the other bank, +8192 from an even line
// and -8112 from an odd one.
constexpr uint16_t NextLineOffset(uint16_t offset, int16_t y) {
  return (static_cast<uint16_t>(y) & 1u) != 0 ? static_cast<uint16_t>(offset - (ScreenBankBytes - ScreenBytesPerLine))
                                              : static_cast<uint16_t>(offset + ScreenBankBytes);
}

inline pc::FarPtr ScreenByte(uint16_t offset) { return pc::FarPtr{pc::segment::cga_memory, offset}; }

// Sets the pixels under `mask` of the screen byte at `offset` to those of `value`; the others
// keep their colour.
inline void PutMasked(uint16_t offset, uint8_t mask, uint8_t value) {
  const pc::FarPtr at = ScreenByte(offset);
  pc::pokeb(at, static_cast<uint8_t>((pc::peekb(at) & ~mask) | (value & mask)));
}
