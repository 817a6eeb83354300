// Shadowed panels, the panel around a block of text lines, and the x that centres such a panel.
#include "viewer/screen/screen.h"

namespace {

constexpr uint8_t ShadowColor = 1;  // cyan
constexpr int16_t BoxCentreLeft = 152;
constexpr int16_t HalfGlyphWidth = 4;

int16_t At(int value) { return static_cast<int16_t>(value); }

}  // namespace

void DrawPanel(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t border, uint8_t fill) {
  // Two cyan outlines, then the panel over them: only their right and bottom parts stay seen.
  DrawBox(At(x1 + 1), At(y1 + 1), At(x2 - 1), At(y2 - 1), ShadowColor, false);
  DrawBox(At(x1 + 2), At(y1 + 2), x2, y2, ShadowColor, false);
  DrawBox(x1, y1, At(x2 - 2), At(y2 - 2), fill, true);
  DrawBox(x1, y1, At(x2 - 2), At(y2 - 2), border, false);
}

void DrawTextBox(int16_t x, int16_t y, int16_t lines, bool double_border) {
  const int d = double_border ? 1 : 0;
  const int left = x - 3;
  const int top = y - 2 - 3 * d;
  const int right = ScreenRight - left;
  const int bottom = top + 8 * lines + 6 + 5 * d;
  uint8_t ink = 0;
  uint8_t paper = 0;
  GetTextColors(ink, paper);
  DrawPanel(At(left), At(top), At(right), At(bottom), ink, paper);
  if (double_border) DrawBox(At(left + 2), At(top + 2), At(right - 4), At(bottom - 4), ink, false);
}

int16_t BoxLeftFor(const Text& text) { return At(BoxCentreLeft - HalfGlyphWidth * text.length); }
