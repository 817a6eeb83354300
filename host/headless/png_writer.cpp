// PNG output through libpng: a palette PNG of the frame's colour indices and colours, packed in as
// few bits as its indices need, each display pixel repeated as a block. Written for speed: no row
// filter and zlib's run-length strategy, which suits pictures of flat runs of a few colours.
#include "host/headless/png_writer.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace host {

namespace {

constexpr int palette_entries = 16;
constexpr int index_bits = palette_entries - 1;
constexpr int fast_compression_level = 1;

// The fewest bits a pixel (1, 2 or 4) that hold every index of the frame.
int bit_depth_for(const pc::Frame& frame) {
  const size_t pixels = static_cast<size_t>(frame.width) * frame.height;
  unsigned used = 0;
  for (size_t i = 0; i < pixels; ++i) used |= frame.index[i];
  used &= index_bits;
  if (used < 2) return 1;
  if (used < 4) return 2;
  return 4;
}

// One PNG row: the display row `y`, each pixel `block_w` times, packed `depth` bits a pixel from
// the most significant bit of each byte.
void pack_row(const pc::Frame& frame, int y, int block_w, int depth, std::vector<png_byte>& row) {
  std::fill(row.begin(), row.end(), png_byte{0});
  const uint8_t* in = &frame.index[static_cast<size_t>(y) * frame.width];
  const int per_byte = 8 / depth;
  size_t out = 0;
  for (int x = 0; x < frame.width; ++x) {
    const auto value = static_cast<unsigned>(in[x] & index_bits);
    for (int copy = 0; copy < block_w; ++copy, ++out) {
      const auto shift = static_cast<unsigned>(8 - depth * (1 + static_cast<int>(out % static_cast<size_t>(per_byte))));
      row[out / static_cast<size_t>(per_byte)] = static_cast<png_byte>(row[out / static_cast<size_t>(per_byte)] | (value << shift));
    }
  }
}

}  // namespace

bool write_png(const pc::Frame& frame, const std::string& path, const PngShape& shape) {
  const int block_w = shape.block.w < 1 ? 1 : shape.block.w;
  const int block_h = shape.block.h < 1 ? 1 : shape.block.h;
  const png_uint_32 width = static_cast<png_uint_32>(frame.width) * static_cast<png_uint_32>(block_w);
  const png_uint_32 height = static_cast<png_uint_32>(frame.height) * static_cast<png_uint_32>(block_h);
  const int depth = bit_depth_for(frame);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, fast_compression_level);
  png_set_compression_strategy(png, Z_RLE);
  png_set_IHDR(png, info, width, height, depth, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colours[palette_entries];
  const int entries = 1 << depth;
  for (int i = 0; i < entries; ++i) {
    const uint32_t rgb = frame.palette[static_cast<size_t>(i)];
    colours[i] = png_color{static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8), static_cast<png_byte>(rgb)};
  }
  png_set_PLTE(png, info, colours, entries);
  png_write_info(png, info);
  std::vector<png_byte> row((static_cast<size_t>(width) * static_cast<size_t>(depth) + 7) / 8);
  for (int y = 0; y < frame.height; ++y) {
    pack_row(frame, y, block_w, depth, row);
    for (int copy = 0; copy < block_h; ++copy) png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}

}  // namespace host
