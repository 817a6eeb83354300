// The one PNG writer: a picture of palette indices or of RGBA pixels, each pixel optionally
// repeated as a block of pixels, encoded through libpng and written whole or not at all (never
// through a link).
#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace png {

struct Rgba {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 255;
};

// width x height pixels, rows from the top. With a palette (1 to 256 colours) each pixel is one
// byte, an index into it; without one, four bytes: red, green, blue, alpha. The picture only
// points at its colours and pixels (a display's frame is written as it stands, without a copy):
// the caller keeps them while it writes.
struct Picture {
  int width = 0;
  int height = 0;
  std::span<const Rgba> palette;
  std::span<const uint8_t> pixels;
};

struct Options {
  // The PNG pixels across and down that one picture pixel becomes (sharp, repeated pixels).
  int block_w = 1;
  int block_h = 1;
  // For pictures of flat runs of a few colours written often (the snapshots): no row filter and
  // zlib's level 1 run-length strategy, which encode fast and small; otherwise libpng's own
  // choices (adaptive row filters, zlib's default level).
  bool fast = false;
  // Mark the colours as sRGB (an sRGB chunk), as image editors expect of a picture to show.
  bool srgb = true;
};

// How the picture is stored: a palette PNG in the fewest bits a pixel (1, 2, 4 or 8) that index
// the whole palette, the palette's alphas as its transparency when any is below 255; RGBA pixels
// as 8-bit RGB when every pixel is opaque, else as RGBA. An index is read to the file's bits a
// pixel (its higher bits are left out), so a palette of 2, 4, 16 or 256 colours takes any index
// as it is, and a palette of another size only indices below its size.

// The PNG file's bytes; false, with `error`, when the picture is malformed (no pixels, pixels
// that do not match its size, an index past a palette of another size) or libpng failed.
bool encode(const Picture& picture, const Options& options, std::vector<uint8_t>& bytes, std::string& error);

// Encodes and writes the PNG whole or not at all. False, with `error` naming the file and the
// reason, when it could not be; an earlier file at `path` is then kept.
bool write_file(const std::filesystem::path& path, const Picture& picture, const Options& options, std::string& error);

}  // namespace png
