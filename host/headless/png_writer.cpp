// PNG output through libpng, encoded in memory and then written: a palette PNG of the frame's
// colour indices and colours, packed in as few bits as its indices need, each display pixel
// repeated as a block. Encoded for speed: no row filter and zlib's run-length strategy, which
// suits pictures of flat runs of a few colours.
#include "host/headless/png_writer.h"

#include <png.h>
#include <zlib.h>

#include "files/atomic_file.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace host {

namespace {

constexpr int palette_entries = 16;
constexpr int index_bits = palette_entries - 1;
constexpr int fast_compression_level = 1;

// The fewest bits a pixel (1, 2 or 4) that hold every index of the frame.
int bit_depth_for(const pc::Frame& frame) {
  const size_t pixels = static_cast<size_t>(frame.width) * frame.height;
  // Eight indices at a time: only which bits are set anywhere matters.
  uint64_t used_words = 0;
  size_t i = 0;
  for (; i + sizeof used_words <= pixels; i += sizeof used_words) {
    uint64_t word = 0;
    std::memcpy(&word, &frame.index[i], sizeof word);
    used_words |= word;
  }
  unsigned used = 0;
  for (; i < pixels; ++i) used |= frame.index[i];
  for (size_t byte = 0; byte < sizeof used_words; ++byte) used |= static_cast<unsigned>(used_words >> (8 * byte)) & 0xFFu;
  used &= index_bits;
  if (used < 2) return 1;
  if (used < 4) return 2;
  return 4;
}

// `count` pixels (one index a byte) packed `depth` bits a pixel into `out`, from the most
// significant bit of each byte; `count` is a whole number of bytes' worth.
void pack(int depth, const uint8_t* in, size_t count, png_byte* out) {
  if (depth == 4) {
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

// One PNG row: the display row `y`, each pixel `block_w` times, packed `depth` bits a pixel.
// A row of blocks is widened into `wide` (one byte a pixel, padded to whole bytes) first.
void pack_row(const pc::Frame& frame, int y, int block_w, int depth, std::vector<png_byte>& wide,
              std::vector<png_byte>& row) {
  const uint8_t* in = &frame.index[static_cast<size_t>(y) * frame.width];
  if (block_w == 1 && frame.width % 8 == 0) {
    pack(depth, in, frame.width, row.data());
    return;
  }
  png_byte* out = wide.data();
  for (int x = 0; x < frame.width; ++x) {
    for (int copy = 0; copy < block_w; ++copy) *out++ = in[x];
  }
  pack(depth, wide.data(), wide.size(), row.data());
}

// The PNG's shape: the frame's pixels as blocks, `depth` bits a pixel.
struct Layout {
  int block_w;
  int block_h;
  int depth;
  png_uint_32 width;
  png_uint_32 height;
};

Layout layout_for(const pc::Frame& frame, const PngShape& shape) {
  Layout layout{};
  layout.block_w = shape.block.w < 1 ? 1 : shape.block.w;
  layout.block_h = shape.block.h < 1 ? 1 : shape.block.h;
  layout.depth = bit_depth_for(frame);
  layout.width = static_cast<png_uint_32>(frame.width) * static_cast<png_uint_32>(layout.block_w);
  layout.height = static_cast<png_uint_32>(frame.height) * static_cast<png_uint_32>(layout.block_h);
  return layout;
}

// Encodes the frame through libpng, which reports a failure by a long jump back here; nothing
// with a destructor lives in this function, so the jump skips none. False if libpng failed.
bool encode(png_structp png, png_infop info, const pc::Frame& frame, const Layout& layout, std::vector<png_byte>& row,
            std::vector<png_byte>& wide) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, fast_compression_level);
  png_set_compression_strategy(png, Z_RLE);
  png_set_IHDR(png, info, layout.width, layout.height, layout.depth, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colours[palette_entries];
  const int entries = 1 << layout.depth;
  for (int i = 0; i < entries; ++i) {
    const uint32_t rgb = frame.palette[static_cast<size_t>(i)];
    colours[i] = png_color{static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8), static_cast<png_byte>(rgb)};
  }
  png_set_PLTE(png, info, colours, entries);
  png_write_info(png, info);
  for (int y = 0; y < frame.height; ++y) {
    pack_row(frame, y, layout.block_w, layout.depth, wide, row);
    for (int copy = 0; copy < layout.block_h; ++copy) png_write_row(png, row.data());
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

bool encode_png(const pc::Frame& frame, const PngShape& shape, std::vector<uint8_t>& bytes) {
  const Layout layout = layout_for(frame, shape);
  // The packed row, and the pixels widened to whole bytes, padded to fill its last byte.
  std::vector<png_byte> row((static_cast<size_t>(layout.width) * static_cast<size_t>(layout.depth) + 7) / 8);
  std::vector<png_byte> wide(row.size() * static_cast<size_t>(8 / layout.depth), 0);
  bytes.clear();
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  bool encoded = false;
  if (png != nullptr && info != nullptr) {
    png_set_write_fn(png, &bytes, append_bytes, no_flush);
    encoded = encode(png, info, frame, layout, row, wide);
  }
  png_destroy_write_struct(&png, &info);
  return encoded;
}

bool write_png(const pc::Frame& frame, const std::string& path, const PngShape& shape, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!encode_png(frame, shape, bytes)) {
    error = path + ": the PNG could not be encoded";
    return false;
  }
  // Written beside `path` and renamed over it only once whole.
  return files::write_whole_file(path, bytes, error);
}

}  // namespace host
