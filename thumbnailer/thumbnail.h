// The picture a file manager shows for a PS library or font: the library's first page (its first
// nine pictures, three by three, as the viewer lays them out) or the font's specimen (its
// characters from "!" in reading order, as the font display's first page shows them), in the
// viewer's black on its white, with the pixels as a 4:3 screen shows the viewer's 320 x 200, fitted
// into a square of the size asked for.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "export/ps_files.h"

namespace thumbnail {

// Ink (1) and paper (0) pixels, rows from the top.
struct InkMap {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> ink;
  bool at(int x, int y) const { return ink[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] != 0; }
};

InkMap library_page(const std::vector<ps_export::Picture>& pictures);
InkMap font_specimen(const ps_export::Font& font);

// RGB pixels, 3 bytes each.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
};

// The map as shown (each pixel 5 across to 6 down), scaled to fit `size` x `size`: the longer side
// is `size` pixels; each pixel blends ink and paper by how much ink it covers.
Image fitted(const InkMap& map, int size);

// Writes the PNG whole or not at all; false with `error`.
bool write_png(const std::filesystem::path& path, const Image& image, std::string& error);

}  // namespace thumbnail
