// Review sheet of the character set: the 16 x 16 grid of all glyphs, and below it sample text
// and joined box drawing drawn with tall pixels as on the 640 x 200 screen.
#pragma once
#include <cstdint>
#include <vector>

#include "font_art.h"

namespace font_art {

struct GreyImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height grey levels, row by row from the top
};

GreyImage render_preview(const Font& font);

}  // namespace font_art
