// The PNG writer through libpng: the picture encoded in memory row by row (each row widened into
// its blocks and packed to the file's bits a pixel, each row repeated for the block's height),
// then written through files/.
#include "png/png_writer.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>

#include "files/atomic_file.h"

namespace png {

namespace {

constexpr size_t max_palette_entries = 256;
constexpr int fast_compression_level = 1;
constexpr size_t rgba_bytes = 4;
constexpr size_t rgb_bytes = 3;

// The fewest bits a pixel (1, 2, 4 or 8) that index `entries` colours.
int bit_depth_for(size_t entries) {
  if (entries <= 2) return 1;
  if (entries <= 4) return 2;
  if (entries <= 16) return 4;
  return 8;
}

// `count` indices (one a byte) packed `depth` bits a pixel into `out`, from the most significant
// bit of each byte; `count` is a whole number of bytes' worth.
void pack(int depth, const uint8_t* in, size_t count, png_byte* out) {
  if (depth == 8) {
    std::copy(in, in + count, out);
  } else if (depth == 4) {
    for (size_t at = 0; at < count; at += 2, ++out) *out = static_cast<png_byte>((in[at] & 15) << 4 | (in[at + 1] & 15));
  } else if (depth == 2) {
    for (size_t at = 0; at < count; at += 4, ++out) {
      *out = static_cast<png_byte>((in[at] & 3) << 6 | (in[at + 1] & 3) << 4 | (in[at + 2] & 3) << 2 | (in[at + 3] & 3));
    }
  } else {
    for (size_t at = 0; at < count; at += 8, ++out) {
      *out = static_cast<png_byte>((in[at] & 1) << 7 | (in[at + 1] & 1) << 6 | (in[at + 2] & 1) << 5 |
                                   (in[at + 3] & 1) << 4 | (in[at + 4] & 1) << 3 | (in[at + 5] & 1) << 2 |
                                   (in[at + 6] & 1) << 1 | (in[at + 7] & 1));
    }
  }
}

// The file's shape: the picture's pixels as blocks, stored as `colour_type` at `depth` bits.
struct Layout {
  size_t block_w = 1;
  size_t block_h = 1;
  int colour_type = PNG_COLOR_TYPE_PALETTE;
  int depth = 8;
  size_t in_bytes = 1;   // bytes of one picture pixel
  size_t out_bytes = 1;  // bytes of one file pixel at 8 bits (truecolour)
  png_uint_32 width = 0;
  png_uint_32 height = 0;
};

// Rows of the file: the picture's row `y` widened into blocks (one index or colour a pixel,
// padded with zeros to whole bytes in `wide`), then packed into `row`.
class RowMaker {
 public:
  RowMaker(const Picture& picture, const Layout& layout) : picture_(picture), layout_(layout) {
    const size_t pixels = static_cast<size_t>(layout.width);
    if (layout.colour_type == PNG_COLOR_TYPE_PALETTE) {
      const size_t per_byte = static_cast<size_t>(8 / layout.depth);
      row_.resize((pixels + per_byte - 1) / per_byte);
      wide_.assign(row_.size() * per_byte, 0);
    } else {
      row_.resize(pixels * layout.out_bytes);
      if (layout.block_w > 1) wide_.resize(pixels * layout.in_bytes);
    }
  }

  png_bytep row(int y) {
    const size_t width = static_cast<size_t>(picture_.width);
    const uint8_t* in = &picture_.pixels[static_cast<size_t>(y) * width * layout_.in_bytes];
    if (layout_.block_w > 1 || (layout_.colour_type == PNG_COLOR_TYPE_PALETTE && wide_.size() != width)) {
      uint8_t* out = wide_.data();
      if (layout_.in_bytes == 1) {
        for (size_t x = 0; x < width; ++x) out = std::fill_n(out, layout_.block_w, in[x]);
      } else {
        for (size_t x = 0; x < width; ++x) {
          for (size_t copy = 0; copy < layout_.block_w; ++copy) out = std::copy_n(in + x * rgba_bytes, rgba_bytes, out);
        }
      }
      in = wide_.data();
    }
    if (layout_.colour_type == PNG_COLOR_TYPE_PALETTE) {
      pack(layout_.depth, in, wide_.size(), row_.data());
    } else if (layout_.colour_type == PNG_COLOR_TYPE_RGB) {
      for (size_t x = 0; x < layout_.width; ++x) std::copy(in + x * rgba_bytes, in + x * rgba_bytes + rgb_bytes, &row_[x * rgb_bytes]);
    } else {
      std::copy(in, in + row_.size(), row_.data());
    }
    return row_.data();
  }

 private:
  const Picture& picture_;
  const Layout& layout_;
  std::vector<png_byte> row_;
  std::vector<png_byte> wide_;
};

// Why the picture cannot be encoded, or "".
std::string malformed(const Picture& picture, const Options& options) {
  if (picture.width <= 0 || picture.height <= 0) return "a picture of no pixels";
  if (options.block_w < 1 || options.block_h < 1) return "a block of no pixels";
  const size_t pixels = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height);
  if (static_cast<size_t>(picture.width) * static_cast<size_t>(options.block_w) > PNG_UINT_31_MAX ||
      static_cast<size_t>(picture.height) * static_cast<size_t>(options.block_h) > PNG_UINT_31_MAX) {
    return "a picture too large for PNG";
  }
  if (picture.palette.size() > max_palette_entries) return "a palette of more than 256 colours";
  if (picture.pixels.size() != pixels * (picture.palette.empty() ? rgba_bytes : 1)) return "pixels that do not fill the picture";
  // A palette that fills its bits a pixel has a colour for every index as it is read; another
  // must have one for every index.
  const size_t entries = picture.palette.size();
  if (entries != 0 && entries != size_t{1} << bit_depth_for(entries)) {
    uint8_t top = 0;
    for (uint8_t index : picture.pixels) top = std::max(top, index);
    if (top >= entries) return "a pixel past the palette";
  }
  return "";
}

Layout layout_for(const Picture& picture, const Options& options) {
  Layout layout;
  layout.block_w = static_cast<size_t>(options.block_w);
  layout.block_h = static_cast<size_t>(options.block_h);
  if (!picture.palette.empty()) {
    layout.depth = bit_depth_for(picture.palette.size());
  } else {
    bool opaque = true;
    for (size_t at = 3; at < picture.pixels.size() && opaque; at += rgba_bytes) opaque = picture.pixels[at] == 255;
    layout.colour_type = opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA;
    layout.in_bytes = rgba_bytes;
    layout.out_bytes = opaque ? rgb_bytes : rgba_bytes;
  }
  layout.width = static_cast<png_uint_32>(static_cast<size_t>(picture.width) * layout.block_w);
  layout.height = static_cast<png_uint_32>(static_cast<size_t>(picture.height) * layout.block_h);
  return layout;
}

// Encodes through libpng, which reports a failure by a long jump back here; nothing with a
// destructor is made in this function, so the jump skips none. False if libpng failed.
bool encode_with(png_structp png, png_infop info, const Picture& picture, const Options& options, const Layout& layout,
                 RowMaker& rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  if (options.fast) {
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, fast_compression_level);
    png_set_compression_strategy(png, Z_RLE);
  }
  png_set_IHDR(png, info, layout.width, layout.height, layout.depth, layout.colour_type, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (layout.colour_type == PNG_COLOR_TYPE_PALETTE) {
    png_color colours[max_palette_entries];
    png_byte alphas[max_palette_entries];
    int transparent = 0;  // the entries up to the last one that is not opaque
    for (size_t i = 0; i < picture.palette.size(); ++i) {
      const Rgba& c = picture.palette[i];
      colours[i] = png_color{c.r, c.g, c.b};
      alphas[i] = c.a;
      if (c.a != 255) transparent = static_cast<int>(i) + 1;
    }
    png_set_PLTE(png, info, colours, static_cast<int>(picture.palette.size()));
    if (transparent > 0) png_set_tRNS(png, info, alphas, transparent, nullptr);
  }
  if (options.srgb) png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
  png_write_info(png, info);
  for (int y = 0; y < picture.height; ++y) {
    const png_bytep row = rows.row(y);
    for (size_t copy = 0; copy < layout.block_h; ++copy) png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  return true;
}

// libpng's output, kept in memory; a failure to grow goes back to libpng as its own error.
void append_bytes(png_structp png, png_bytep data, png_size_t length) {
  auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  try {
    bytes->insert(bytes->end(), data, data + length);
  } catch (...) {
    png_error(png, "out of memory");
  }
}

void no_flush(png_structp) {}

}  // namespace

bool encode(const Picture& picture, const Options& options, std::vector<uint8_t>& bytes, std::string& error) {
  bytes.clear();
  error = malformed(picture, options);
  if (!error.empty()) return false;
  const Layout layout = layout_for(picture, options);
  RowMaker rows(picture, layout);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  bool encoded = false;
  if (png != nullptr && info != nullptr) {
    png_set_write_fn(png, &bytes, append_bytes, no_flush);
    encoded = encode_with(png, info, picture, options, layout, rows);
  }
  png_destroy_write_struct(&png, &info);
  if (!encoded) error = "the PNG could not be encoded";
  return encoded;
}

bool write_file(const std::filesystem::path& path, const Picture& picture, const Options& options, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!encode(picture, options, bytes, error)) {
    error = path.string() + ": " + error;
    return false;
  }
  return files::write_whole_file(path, bytes, error);
}

}  // namespace png
