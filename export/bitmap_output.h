// Writing the export's pictures: a bitmap of paper, ink and label pixels as a PNG (one-bit black
// on transparent, or in the viewer's four colours) or as SVG paths, scaled by whole pixel blocks.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace ps_export {

enum Role : uint8_t { paper = 0, ink = 1, label = 2 };

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> role;  // width x height Roles, rows from the top
  uint8_t at(int x, int y) const { return role[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
};

struct Style {
  bool colours = false;  // the viewer's four colours: ink black, paper white, labels red
  int scale = 1;
  bool aspect = false;   // pixels as the viewer's 320 x 200 shows them on a 4:3 screen
  int block_w() const;   // the screen pixels across that one picture pixel becomes
  int block_h() const;
};

// Writes the PNG whole or not at all, never through a link; false with a message naming the file
// and the reason when it cannot be written (an earlier file at `path` is then kept).
bool write_png(const std::filesystem::path& path, const Bitmap& bitmap, const Style& style, std::string& problem);
// The ink as SVG: one rectangle a row span of ink, on white paper with --colours.
std::string svg_text(const Bitmap& bitmap, const Style& style);

// The viewer's black (ink) and white (paper), as 0xRRGGBB.
uint32_t ink_rgb();
uint32_t paper_rgb();
// The colour as SVG writes it: "#RRGGBB".
std::string hex_colour(uint32_t rgb);

}  // namespace ps_export
