// PNG encoding with stored deflate blocks: no compression library needed for a review image.
#include "png_writer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace font_art {
namespace {

// Builds a greyscale PNG in memory by wrapping the pixels in containers instead of compressing
// them. encode_grey_png puts a filter byte before each row, zlib_stored splits the result into
// stored blocks followed by an Adler-32 sum, and put_chunk frames each part with its length and
// CRC. The helpers append to the output, so the order of the calls is the order in the file.
constexpr std::size_t max_stored_block_bytes = 65535;
constexpr uint32_t adler_modulus = 65521;

std::array<uint32_t, 256> make_crc_table() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    // Eight shifts run one byte through the reflected CRC polynomial. For n = 128 seven shifts
    // give 1, and the eighth gives 0xEDB88320.
    for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

uint32_t crc32(const uint8_t* data, std::size_t size) {
  static const std::array<uint32_t, 256> table = make_crc_table();
  uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFFu] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void put_be32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void put_chunk(std::vector<uint8_t>& out, std::string_view type, const std::vector<uint8_t>& data) {
  put_be32(out, static_cast<uint32_t>(data.size()));
  // The CRC covers the type and the data but not the length, so the start is taken after the
  // length is written.
  const std::size_t type_start = out.size();
  for (char c : type) out.push_back(static_cast<uint8_t>(c));
  out.insert(out.end(), data.begin(), data.end());
  put_be32(out, crc32(out.data() + type_start, out.size() - type_start));
}

// A zlib stream of stored blocks around `raw`.
std::vector<uint8_t> zlib_stored(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> out = {0x78, 0x01};
  std::size_t offset = 0;
  // The body runs at least once, so empty input still gets a final block. For 70000 bytes the
  // blocks hold 65535 and 4465, and the second has the length bytes 71 11 and the complement 8E
  // EE.
  do {
    const std::size_t size = std::min(max_stored_block_bytes, raw.size() - offset);
    const bool final_block = offset + size == raw.size();
    out.push_back(final_block ? 1 : 0);
    const auto len = static_cast<uint16_t>(size);
    const auto nlen = static_cast<uint16_t>(~len);
    out.push_back(static_cast<uint8_t>(len & 0xFFu));
    out.push_back(static_cast<uint8_t>(len >> 8));
    out.push_back(static_cast<uint8_t>(nlen & 0xFFu));
    out.push_back(static_cast<uint8_t>(nlen >> 8));
    out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(offset),
               raw.begin() + static_cast<std::ptrdiff_t>(offset + size));
    offset += size;
  } while (offset < raw.size());
  uint32_t a = 1, b = 0;
  for (uint8_t byte : raw) {
    // Reducing at each step keeps both sums below 65521, so b fits the upper half of the 32-bit
    // result. The bytes 0, 10 give a = 11, b = 12 and so 0x000C000B.
    a = (a + byte) % adler_modulus;
    b = (b + a) % adler_modulus;
  }
  put_be32(out, (b << 16) | a);
  return out;
}

}  // namespace

std::vector<uint8_t> encode_grey_png(int width, int height, const std::vector<uint8_t>& pixels) {
  if (width <= 0 || height <= 0) return {};
  const auto w = static_cast<std::size_t>(width);
  const auto h = static_cast<std::size_t>(height);
  // The row copies below index pixels by w and h, so a mismatch must stop here.
  if (pixels.size() != w * h) return {};

  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  put_be32(header, static_cast<uint32_t>(width));
  put_be32(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 0, 0, 0, 0});  // 8-bit greyscale, no interlace
  put_chunk(out, "IHDR", header);

  std::vector<uint8_t> raw;
  raw.reserve((w + 1) * h);
  for (std::size_t y = 0; y < h; ++y) {
    raw.push_back(0);  // filter type: none
    raw.insert(raw.end(), pixels.begin() + static_cast<std::ptrdiff_t>(y * w),
               pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * w));
  }
  put_chunk(out, "IDAT", zlib_stored(raw));
  put_chunk(out, "IEND", {});
  return out;
}

}  // namespace font_art
