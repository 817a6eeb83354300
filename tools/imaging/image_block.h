// Encoding and decoding of the `image_block` picture format shared by the shapes and alpha files.
//
// Layout: height (16-bit LE), bytes per row (16-bit LE), last-byte mask (8 bits), then one block of
// height x bytes-per-row bytes per plane, rows top first, pixels left-aligned from bit 7. Four-plane
// blocks hold the planes in the order intensity (bit 3), red (bit 2), green (bit 1), blue (bit 0).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "tools/imaging/palette.h"

namespace data_tools {

constexpr std::size_t kImageBlockHeaderBytes = 5;
constexpr int kFourPlanes = 4;

struct ImageBlockHeader {
  int height = 0;
  int bytes_per_row = 0;
  std::uint8_t last_byte_mask = 0;

  // The width that the header encodes: 8 per byte before the last, plus the mask's set bits.
  int width() const;
  std::size_t plane_bytes() const;
  std::size_t block_bytes(int planes) const;
};

// The header fields for a picture of the given size (width and height at least 1).
ImageBlockHeader header_for_size(int width, int height);

// Reads the header at the start of `bytes`. Returns nothing when fewer than 5 bytes are given, when a
// size field is 0, or when the mask is not a run of set bits from bit 7 down (the only form the format
// allows), so every returned header describes a real width.
std::optional<ImageBlockHeader> read_image_block_header(std::span<const std::uint8_t> bytes);

// Encodes a picture of palette indices as a four-plane block.
std::vector<std::uint8_t> encode_image_block(const IndexedImage& image);

// Decodes a four-plane block back into palette indices. Returns nothing when the header is invalid or
// the bytes end before the last plane. Bytes after the block are ignored.
std::optional<IndexedImage> decode_image_block(std::span<const std::uint8_t> bytes);

// True when every bit beyond the width in the last byte of every row of every plane is 0.
bool padding_bits_clear(std::span<const std::uint8_t> bytes, int planes);

// What the two-colour mode shows of a four-plane picture: white (15) where the intensity bit is set,
// black (0) elsewhere.
IndexedImage two_colour_view(const IndexedImage& image);

}  // namespace data_tools
