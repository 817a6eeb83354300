// Text in the built-in 8 x 8 font: the text colours with their table of screen bytes, the text
// position, and writing texts at it.
#include <array>

#include "viewer/screen/screen.h"
#include "viewer/screen/text_state.h"
#include "viewer/screen/video_memory.h"

namespace {

constexpr uint8_t KeepColor = 255;
constexpr int16_t KeepCoordinate = -1;
constexpr uint8_t InitialInk = 3;
constexpr uint8_t InitialPaper = 0;
constexpr int16_t GlyphSize = 8;
constexpr int16_t ScreenWidth = ScreenRight + 1;
constexpr uint8_t LineBreak = 0;

// For each pattern of four glyph bits (the leftmost in bit 3), the screen byte that shows set
// bits in ink and clear bits in paper.
using ColorTable = std::array<uint8_t, 16>;

constexpr ColorTable MakeColorTable(uint8_t ink, uint8_t paper) {
  ColorTable table{};
  for (unsigned pattern = 0; pattern < 16; ++pattern) {
    unsigned screen = 0;
    for (unsigned bit = 0; bit < 4; ++bit) {
      const bool set = (pattern & (8u >> bit)) != 0;
      screen = (screen << BitsPerPixel) | ((set ? ink : paper) & ColorMask);
    }
    table[pattern] = static_cast<uint8_t>(screen);
  }
  return table;
}

uint8_t TextInk = InitialInk;
uint8_t TextPaper = InitialPaper;
ColorTable TextColorTable = MakeColorTable(InitialInk, InitialPaper);
int16_t TextX = 0;
int16_t TextY = 0;
constinit const Glyph* TextFont = BuiltinFont.data();

void NewLine() {
  TextX = 0;
  TextY = static_cast<int16_t>(TextY + GlyphSize);
}

// The glyphs of `count` codes side by side from the text position: each of their 8 rows is two
// whole screen bytes a glyph from byte x div 4, written as one block.
void DrawGlyphs(const char* codes, uint8_t count) {
  uint16_t offset = static_cast<uint16_t>(LineOffset(TextY) + (TextX >> 2));
  int16_t y = TextY;
  for (uint8_t row = 0; row < GlyphSize; ++row) {
    std::array<uint8_t, 2 * MaxTextLength> bytes;
    for (uint8_t i = 0; i < count; ++i) {
      const uint8_t bits = TextFont[static_cast<uint8_t>(codes[i]) - 1][row];
      bytes[2u * i] = TextColorTable[bits >> 4];
      bytes[2u * i + 1] = TextColorTable[bits & 15];
    }
    pc::far_write(ScreenByte(offset), bytes.data(), static_cast<uint16_t>(2u * count));
    offset = NextLineOffset(offset, y);
    ++y;
  }
}

}  // namespace

void ResetTextState() {
  TextInk = InitialInk;
  TextPaper = InitialPaper;
  TextColorTable = MakeColorTable(TextInk, TextPaper);
  TextX = 0;
  TextY = 0;
  TextFont = BuiltinFont.data();
}

void SetTextColors(uint8_t ink, uint8_t paper) {
  if (ink != KeepColor) TextInk = ink & ColorMask;
  if (paper != KeepColor) TextPaper = paper & ColorMask;
  TextColorTable = MakeColorTable(TextInk, TextPaper);
}

void GetTextColors(uint8_t& ink, uint8_t& paper) {
  ink = TextInk;
  paper = TextPaper;
}

void SetTextPos(int16_t x, int16_t y) {
  if (x != KeepCoordinate) TextX = x;
  if (y != KeepCoordinate) TextY = y;
}

void GetTextPos(int16_t& x, int16_t& y) {
  x = TextX;
  y = TextY;
}

void WriteText(const Text& text) {
  uint8_t i = 0;
  while (i < text.length) {
    if (static_cast<uint8_t>(text.chars[i]) == LineBreak) {
      NewLine();
      ++i;
      continue;
    }
    if (TextX + (GlyphSize - 1) > ScreenRight) NewLine();
    // The glyphs from here to a line break or the screen's edge, drawn together.
    uint8_t count = 1;
    int32_t next_x = TextX + GlyphSize;
    while (i + count < text.length && static_cast<uint8_t>(text.chars[i + count]) != LineBreak &&
           next_x + (GlyphSize - 1) <= ScreenRight) {
      ++count;
      next_x += GlyphSize;
    }
    DrawGlyphs(&text.chars[i], count);
    TextX = static_cast<int16_t>(TextX + GlyphSize * count);
    i = static_cast<uint8_t>(i + count);
  }
}

void WriteTextAt(int16_t x, int16_t y, const Text& text) {
  SetTextPos(x, y);
  WriteText(text);
}

void WriteTextCentered(int16_t y, const Text& text) {
  SetTextPos(static_cast<int16_t>((ScreenWidth - GlyphSize * text.length) / 2), y);
  WriteText(text);
}
