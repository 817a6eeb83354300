// The snapshots through the PNG writer: the frame's indices with its palette cut to the fewest
// bits a pixel (1, 2 or 4) that hold every index, each display pixel repeated as a block. Encoded
// for speed (the writer's fast options): snapshots are many, and flat runs of a few colours.
#include "host/headless/snapshot_png.h"

#include <array>
#include <cstring>
#include <span>

#include "png/png_writer.h"

namespace host {

namespace {

constexpr unsigned index_bits = 15;  // the display takes an index's low four bits

// How many palette entries (2, 4 or 16) hold every index of the frame.
size_t palette_entries_for(const pc::Frame& frame) {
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
  if (used < 2) return 2;
  if (used < 4) return 4;
  return 16;
}

// The frame as the writer's picture, its palette (2, 4 or 16 colours) in `colours`.
png::Picture picture_of(const pc::Frame& frame, std::array<png::Rgba, 16>& colours) {
  const size_t entries = palette_entries_for(frame);
  for (size_t i = 0; i < entries; ++i) {
    const uint32_t rgb = frame.palette[i];
    colours[i] = png::Rgba{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb)};
  }
  png::Picture picture;
  picture.width = frame.width;
  picture.height = frame.height;
  picture.palette = std::span<const png::Rgba>(colours.data(), entries);
  // The indices as they are: the file takes each one's low bits, the ones the palette shows.
  picture.pixels = std::span<const uint8_t>(frame.index.data(), static_cast<size_t>(frame.width) * frame.height);
  return picture;
}

png::Options options_for(const PngShape& shape) {
  png::Options options;
  options.block_w = shape.block.w < 1 ? 1 : shape.block.w;
  options.block_h = shape.block.h < 1 ? 1 : shape.block.h;
  options.fast = true;
  options.srgb = false;
  return options;
}

}  // namespace

bool encode_png(const pc::Frame& frame, const PngShape& shape, std::vector<uint8_t>& bytes) {
  std::array<png::Rgba, 16> colours;
  std::string error;
  return png::encode(picture_of(frame, colours), options_for(shape), bytes, error);
}

bool write_png(const pc::Frame& frame, const std::string& path, const PngShape& shape, std::string& error) {
  std::array<png::Rgba, 16> colours;
  return png::write_file(path, picture_of(frame, colours), options_for(shape), error);
}

}  // namespace host
