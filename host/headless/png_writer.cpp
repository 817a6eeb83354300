// PNG output through libpng: 8-bit RGB rows from the frame's colour indices and palette, or the
// indices themselves with the palette; each display pixel repeated as a block.
#include "host/headless/png_writer.h"

#include <png.h>

#include "files/atomic_file.h"

#include <cstdio>
#include <vector>

namespace host {

namespace {

constexpr int palette_entries = 16;

}  // namespace

bool write_png(const pc::Frame& frame, const std::string& path, const PngShape& shape, std::string& error) {
  const int block_w = shape.block.w < 1 ? 1 : shape.block.w;
  const int block_h = shape.block.h < 1 ? 1 : shape.block.h;
  const png_uint_32 width = static_cast<png_uint_32>(frame.width) * static_cast<png_uint_32>(block_w);
  const png_uint_32 height = static_cast<png_uint_32>(frame.height) * static_cast<png_uint_32>(block_h);
  // Encoded into a file beside `path` that replaces it only once whole.
  files::AtomicFile out(path);
  std::FILE* file = out.stream();
  if (file == nullptr) {
    error = out.error();
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    error = path + ": the PNG could not be encoded";
    return false;
  }
  png_init_io(png, file);
  const int bytes_per_pixel = shape.indexed ? 1 : 3;
  png_set_IHDR(png, info, width, height, 8, shape.indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (shape.indexed) {
    png_color colours[palette_entries];
    for (int i = 0; i < palette_entries; ++i) {
      const uint32_t rgb = frame.palette[static_cast<size_t>(i)];
      colours[i] = png_color{static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8), static_cast<png_byte>(rgb)};
    }
    png_set_PLTE(png, info, colours, palette_entries);
  }
  png_write_info(png, info);
  std::vector<png_byte> row(static_cast<size_t>(width) * static_cast<size_t>(bytes_per_pixel));
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      for (int copy = 0; copy < block_w; ++copy) {
        const size_t at = (static_cast<size_t>(x) * static_cast<size_t>(block_w) + static_cast<size_t>(copy)) *
                          static_cast<size_t>(bytes_per_pixel);
        if (shape.indexed) {
          row[at] = static_cast<png_byte>(frame.index[static_cast<size_t>(y * frame.width + x)] & 15);
        } else {
          const uint32_t rgb = frame.rgb_at(x, y);
          row[at] = static_cast<png_byte>(rgb >> 16);
          row[at + 1] = static_cast<png_byte>(rgb >> 8);
          row[at + 2] = static_cast<png_byte>(rgb);
        }
      }
    }
    for (int copy = 0; copy < block_h; ++copy) png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  if (!out.commit()) {
    error = out.error();
    return false;
  }
  return true;
}

}  // namespace host
