// Encoding and decoding of the `image_block` picture format.
#include "tools/imaging/image_block.h"

#include <bit>

namespace data_tools {
namespace {

// Converts palette-index pictures to and from four bit planes behind a 5-byte header. The encoder
// and the decoder share plane_bit, so they agree on the plane order, and ImageBlockHeader::width
// undoes the split that header_for_size makes. Decoding and the padding check both validate the
// header, then compare the length with block_bytes, before they touch plane data.
constexpr int kPixelsPerByte = 8;
// Plane blocks are stored from the highest colour bit (intensity) down to the lowest (blue).
constexpr int plane_bit(int plane_position) { return kFourPlanes - 1 - plane_position; }

std::uint16_t read_word(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

void append_word(std::vector<std::uint8_t>& out, int value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

bool is_mask_run_from_top(std::uint8_t mask) {
  // 0x80, 0xC0, ..., 0xFF: the complement is a (possibly empty) run of low bits.
  const auto low = static_cast<std::uint8_t>(~mask);
  // Adding 1 to a run of low bits clears it: 0xE0 gives 0x1F & 0x20 = 0. 0xA0 gives 0x5F & 0x60 =
  // 0x40 and is refused. Zero needs its own test because 0xFF & 0x100 is 0 too.
  return mask != 0 && (low & (low + 1)) == 0;
}

}  // namespace

int ImageBlockHeader::width() const {
  return kPixelsPerByte * (bytes_per_row - 1) + std::popcount(last_byte_mask);
}

std::size_t ImageBlockHeader::plane_bytes() const {
  return static_cast<std::size_t>(height) * static_cast<std::size_t>(bytes_per_row);
}

std::size_t ImageBlockHeader::block_bytes(int planes) const {
  return kImageBlockHeaderBytes + static_cast<std::size_t>(planes) * plane_bytes();
}

ImageBlockHeader header_for_size(int width, int height) {
  ImageBlockHeader header;
  header.height = height;
  // Rounds up: width 10 gives 9 / 8 + 1 = 2 bytes, width 8 gives 1.
  header.bytes_per_row = (width - 1) / kPixelsPerByte + 1;
  // The cast drops the bits shifted past bit 7: width 10 shifts by 6, leaving 0xC0, whose two set
  // bits width() adds to 8. A multiple of 8 shifts by 0 and gives 0xFF, not 0.
  header.last_byte_mask = static_cast<std::uint8_t>(0xFF << (7 - (width - 1) % kPixelsPerByte));
  return header;
}

std::optional<ImageBlockHeader> read_image_block_header(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kImageBlockHeaderBytes) {
    return std::nullopt;
  }
  ImageBlockHeader header;
  header.height = read_word(bytes, 0);
  header.bytes_per_row = read_word(bytes, 2);
  header.last_byte_mask = bytes[4];
  if (header.height == 0 || header.bytes_per_row == 0 || !is_mask_run_from_top(header.last_byte_mask)) {
    return std::nullopt;
  }
  return header;
}

std::vector<std::uint8_t> encode_image_block(const IndexedImage& image) {
  const ImageBlockHeader header = header_for_size(image.width(), image.height());
  std::vector<std::uint8_t> out;
  out.reserve(header.block_bytes(kFourPlanes));
  append_word(out, header.height);
  append_word(out, header.bytes_per_row);
  out.push_back(header.last_byte_mask);
  for (int position = 0; position < kFourPlanes; ++position) {
    const int bit = plane_bit(position);
    for (int y = 0; y < image.height(); ++y) {
      for (int byte_index = 0; byte_index < header.bytes_per_row; ++byte_index) {
        std::uint8_t value = 0;
        for (int i = 0; i < kPixelsPerByte; ++i) {
          const int x = byte_index * kPixelsPerByte + i;
          // Columns past the width are skipped, which leaves the padding bits 0 as
          // padding_bits_clear expects.
          if (x < image.width() && ((image.at(x, y) >> bit) & 1) != 0) {
            value = static_cast<std::uint8_t>(value | (0x80 >> i));
          }
        }
        out.push_back(value);
      }
    }
  }
  return out;
}

std::optional<IndexedImage> decode_image_block(std::span<const std::uint8_t> bytes) {
  const auto header = read_image_block_header(bytes);
  if (!header || bytes.size() < header->block_bytes(kFourPlanes)) {
    return std::nullopt;
  }
  // Cells start at 0, since each plane only ORs in its own bit.
  IndexedImage image(header->width(), header->height);
  const std::size_t plane_bytes = header->plane_bytes();
  for (int position = 0; position < kFourPlanes; ++position) {
    const int bit = plane_bit(position);
    const std::size_t plane_start = kImageBlockHeaderBytes + static_cast<std::size_t>(position) * plane_bytes;
    for (int y = 0; y < image.height(); ++y) {
      const std::size_t row_start = plane_start + static_cast<std::size_t>(y * header->bytes_per_row);
      for (int x = 0; x < image.width(); ++x) {
        const std::uint8_t byte = bytes[row_start + static_cast<std::size_t>(x / kPixelsPerByte)];
        // Brings the pixel's bit to bit 7: x = 10 reads byte 1 shifted by 2, the bit the encoder
        // set with 0x80 >> 2.
        if (((byte << (x % kPixelsPerByte)) & 0x80) != 0) {
          image.at(x, y) = static_cast<std::uint8_t>(image.at(x, y) | (1 << bit));
        }
      }
    }
  }
  return image;
}

bool padding_bits_clear(std::span<const std::uint8_t> bytes, int planes) {
  const auto header = read_image_block_header(bytes);
  if (!header || bytes.size() < header->block_bytes(planes)) {
    return false;
  }
  const auto padding = static_cast<std::uint8_t>(~header->last_byte_mask);
  // Planes follow each other without gaps, so the rows of all planes can be walked as one
  // sequence: height 3 with four planes gives 12.
  const int rows = planes * header->height;
  for (int row = 0; row < rows; ++row) {
    // The last byte of a row is one before the start of the next: with 2 bytes per row, row 0 ends
    // at offset 6.
    const std::size_t last = kImageBlockHeaderBytes +
                             static_cast<std::size_t>(row + 1) * static_cast<std::size_t>(header->bytes_per_row) - 1;
    if ((bytes[last] & padding) != 0) {
      return false;
    }
  }
  return true;
}

IndexedImage two_colour_view(const IndexedImage& image) {
  IndexedImage view(image.width(), image.height());
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // Depends on intensity alone, so dark grey (8) turns white while light grey (7) turns black.
      view.at(x, y) = shows_white_in_two_colours(image.at(x, y)) ? index_of(Colour::white) : index_of(Colour::black);
    }
  }
  return view;
}

}  // namespace data_tools
