// put_image's and save_image's row arithmetic over exact-size heap copies of the block.
#include "fuzz/support/image_reads.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "fuzz/support/fuzz_check.h"
#include "game/graphics/image_block.h"
#include "game/graphics/screen_geometry.h"

namespace {
volatile unsigned read_sum;   // keeps the reads from being optimised away
}  // namespace

void put_block_reads(const uint8_t* block, size_t room, uint16_t planes, int16_t x, int16_t y) {
  if (room < image_block::header_bytes) return;
  const ImageHeader header = parse_image_header(block);
  if (!image_block_fits(header, planes, static_cast<uint32_t>(room))) return;
  if (header.height == 0 || header.bytes_per_row == 0) return;

  const ImagePutSpan span = image_put_span(header, x, y);
  FUZZ_REQUIRE(span.screen_count <= screen_row_bytes);
  FUZZ_REQUIRE(span.first + span.screen_count <= screen_row_bytes);
  FUZZ_REQUIRE(span.image_count <= header.bytes_per_row && span.image_count <= span.screen_count);
  FUZZ_REQUIRE(span.rows <= header.height && y + span.rows <= screen_height_px);

  const std::unique_ptr<uint8_t[]> copy(new uint8_t[room]);
  std::memcpy(copy.get(), block, room);
  ScreenByte placed[screen_row_bytes];
  unsigned sum = 0;
  const uint16_t count = span.aligned ? span.screen_count : span.image_count;
  for (uint16_t plane = 0; plane < planes; ++plane) {
    for (uint16_t row = 0; row < span.rows; ++row) {
      const uint32_t at = image_row_offset(header, plane, row);
      FUZZ_REQUIRE(at + count <= room);
      // The bytes of the first and the last row of each plane: the rows between are laid out alike.
      if (row != 0 && row + 1u != span.rows) continue;
      if (span.aligned) {
        for (uint16_t k = 0; k < count; ++k) sum += copy[at + k];
        continue;
      }
      place_image_row(copy.get() + at, span.image_count, header.bytes_per_row, header.last_mask, span.shift, placed,
                      span.screen_count);
      for (uint16_t k = 0; k < span.screen_count; ++k) sum += placed[k].value & ~placed[k].mask;
    }
  }
  read_sum = sum;
}

void save_block_writes(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t planes) {
  const ImageSaveSpan span = image_save_span(x1, y1, x2, y2);
  FUZZ_REQUIRE(span.first + span.screen_count <= screen_row_bytes);
  const uint16_t bytes = image_block_bytes(span.header, planes);
  FUZZ_REQUIRE(image_block_fits(span.header, planes, bytes));
  const std::unique_ptr<uint8_t[]> block(new uint8_t[bytes]);
  uint8_t screen[screen_row_bytes] = {};
  // The first and the last row of each plane: the rows between them are laid out alike.
  for (uint16_t plane = 0; plane < planes; ++plane) {
    for (const uint16_t row : {uint16_t{0}, static_cast<uint16_t>(span.header.height - 1)}) {
      const uint32_t at = image_row_offset(span.header, plane, row);
      FUZZ_REQUIRE(at + span.header.bytes_per_row <= bytes);
      pack_image_row(screen, span.screen_count, span.shift, block.get() + at, span.header.bytes_per_row,
                     span.header.last_mask);
    }
  }
}
