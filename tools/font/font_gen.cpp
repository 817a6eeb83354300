// font_gen: turns the glyph art into the font include, and optionally draws a review sheet.
// Usage: font_gen <art file> <include file> [<preview png>]
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "font_art.h"
#include "font_preview.h"
#include "png/png_writer.h"

namespace {

// Reads the glyph art, parses it and writes the include, then draws the preview sheet if a third
// path is given. Each step runs only after the one before it succeeded, so art that does not parse
// leaves an existing include untouched. A failed preview still gives status 1, although the
// include is already written by then.
constexpr std::streamsize max_art_bytes = 1 << 20;

bool read_file(const char* path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // The limit is inclusive, so exactly 1048576 bytes pass, and it is tested once the whole file is
  // in memory.
  return !in.bad() && text.size() <= static_cast<std::size_t>(max_art_bytes);
}

bool write_file(const char* path, const char* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(data, static_cast<std::streamsize>(size));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: font_gen <art file> <include file> [<preview png>]\n";
    return 2;
  }
  std::string art;
  if (!read_file(argv[1], art)) {
    std::cerr << "font_gen: cannot read " << argv[1] << " (or it is over 1 MiB)\n";
    return 1;
  }
  font_art::Font font;
  std::string error;
  if (!font_art::parse_art(art, font, error)) {
    std::cerr << argv[1] << ": " << error << '\n';
    return 1;
  }
  const std::string include = font_art::write_include(font);
  if (!write_file(argv[2], include.data(), include.size())) {
    std::cerr << "font_gen: cannot write " << argv[2] << '\n';
    return 1;
  }
  if (argc == 4) {
    const font_art::GreyImage sheet = font_art::render_preview(font);
    std::vector<uint8_t> pixels;
  png::Picture picture;
    picture.width = sheet.width;
    picture.height = sheet.height;
    // The grey level is repeated for red, green and blue with alpha 255, so the pixel buffer holds
    // four bytes for every byte of the sheet.
    for (uint8_t grey : sheet.pixels) pixels.insert(pixels.end(), {grey, grey, grey, 255});
    picture.pixels = pixels;
    if (!png::write_file(argv[3], picture, png::Options{}, error)) {
      std::cerr << "font_gen: " << error << '\n';
      return 1;
    }
  }
  return 0;
}
