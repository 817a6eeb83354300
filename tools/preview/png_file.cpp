// Writing of RGB preview pictures as PNG files through libpng.
#include "tools/preview/png_file.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace data_tools {
namespace {

// Writes a picture to a PNG row by row through libpng. FileCloser lets a unique_ptr close the file
// on each way out of write_png, while the libpng structs are destroyed by hand before the returns
// that follow their creation.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

bool write_png(const std::filesystem::path& path, const RgbImage& image) {
  // Tested before fopen, so that an empty picture neither creates a file nor truncates an existing
  // one.
  if (image.width() <= 0 || image.height() <= 0) {
    return false;
  }
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) {
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  const auto width = static_cast<std::size_t>(image.width());
  // Built before setjmp: a jump back then skips no destructor, and the buffer is freed on return.
  std::vector<png_byte> row(width * 3);
  // setjmp gives 0 on the first pass. An error inside a later libpng call jumps back here with
  // another value, and the partly written file stays on disk.
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const Rgb colour = image.at(x, y);
      const std::size_t i = static_cast<std::size_t>(x) * 3;
      row[i] = colour.red;
      row[i + 1] = colour.green;
      row[i + 2] = colour.blue;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace data_tools
