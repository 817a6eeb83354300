// A minimal PNG encoder for review images: 8-bit greyscale, stored (uncompressed) deflate.
#pragma once
#include <cstdint>
#include <vector>

namespace font_art {

// `pixels` holds width * height grey levels, row by row from the top; returns the PNG file
// bytes, or an empty vector if the sizes do not match or are zero.
std::vector<uint8_t> encode_grey_png(int width, int height, const std::vector<uint8_t>& pixels);

}  // namespace font_art
