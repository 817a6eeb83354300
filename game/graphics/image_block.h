// The image_block picture format, shared by window save buffers, flag pictures and large-letter
// glyphs: a 5-byte header (height word, bytes-per-row word, last-byte mask) and then one plane
// block (two-colour) or four (16-colour: planes 3, 2, 1, 0), each `height` rows of left-aligned
// pixels. Also what save_image and put_image share in both modes: where a block's rows lie on the
// screen and the packing of a row between screen bytes and image bytes.
#pragma once
#include <cstdint>

#include "services/far.h"

namespace image_block {
constexpr uint16_t height_offset = 0;
constexpr uint16_t bytes_per_row_offset = 2;
constexpr uint16_t last_mask_offset = 4;
constexpr uint16_t header_bytes = 5;
constexpr uint16_t planes_sixteen = 4;
constexpr uint16_t planes_two = 1;
}  // namespace image_block

// Bytes a row of `width_px` pixels takes (width_px >= 1).
constexpr uint16_t image_bytes_per_row(int16_t width_px) {
  return static_cast<uint16_t>((width_px - 1) / 8 + 1);
}

// The last byte's mask: one set bit, from bit 7 down, for every pixel the last byte covers.
constexpr uint8_t image_last_byte_mask(int16_t width_px) {
  return static_cast<uint8_t>(0xFF << (7 - (width_px - 1) % 8));
}

// The header of a block in far memory, as it stands there.
struct ImageHeader {
  uint16_t height;
  uint16_t bytes_per_row;
  uint8_t last_mask;
};
ImageHeader read_image_header(pc::FarPtr block);
void write_image_header(pc::FarPtr block, const ImageHeader& header);

// The header held by the first 5 bytes of a block.
ImageHeader parse_image_header(const uint8_t* bytes);

// The bytes a block takes: its header and `planes` plane blocks.
uint16_t image_block_bytes(const ImageHeader& header, uint16_t planes);

// Whether a block with this header and `planes` plane blocks lies within `room` bytes: the check
// that keeps a damaged header in a file from making put_image read past its place in the data.
bool image_block_fits(const ImageHeader& header, uint16_t planes, uint32_t room);

// The offset from the start of a block of row `row` of plane block `plane`.
uint32_t image_row_offset(const ImageHeader& header, uint16_t plane, uint16_t row);

// Where save_image(x1, y1, x2, y2) reads: the header of the block it makes, and in each screen
// row the bytes from the one holding x1 to the one holding x2.
struct ImageSaveSpan {
  ImageHeader header;
  uint8_t shift;           // x1 mod 8: the bit of the first screen byte where the rectangle starts
  uint16_t first;          // the screen byte holding x1 in its row
  uint16_t screen_count;   // screen bytes read a row
};
ImageSaveSpan image_save_span(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

// Saves one row: the span's screen bytes from `screen_row` (the byte holding x1) packed into
// row `row` of plane block `plane` of the block.
void save_image_row(pc::FarPtr screen_row, const ImageSaveSpan& span, pc::FarPtr block, uint16_t plane, uint16_t row);

// One screen byte of a put: the bits to store and which of the byte's bits they replace.
struct ScreenByte {
  uint8_t value;
  uint8_t mask;
};

// Where put_image of a block with `header` at (x, y) writes: rows below the screen and bytes
// right of it are left out, whatever the header says.
struct ImagePutSpan {
  uint16_t rows;           // rows drawn
  uint8_t shift;           // x mod 8: the bit of the first screen byte the left pixel lands on
  uint16_t first;          // the screen byte holding x in its row
  uint16_t screen_count;   // screen bytes written a row
  uint16_t image_count;    // image bytes of a row that reach them
  bool aligned;            // rows are copied byte for byte: no shift and a whole last byte
};
ImagePutSpan image_put_span(const ImageHeader& header, int16_t x, int16_t y);

// The span.screen_count screen bytes of a put that is not aligned, from the image row at
// `source`.
void place_block_row(pc::FarPtr source, const ImageHeader& header, const ImagePutSpan& span, ScreenByte* placed);

// The pointer `bytes` further on, normalised so that the offset stays below 16: image data may
// lie anywhere in a buffer and a bad header cannot make the offset wrap inside its segment.
pc::FarPtr far_advance(pc::FarPtr base, uint32_t bytes);

// Where the row `row` of plane block `plane` starts inside a block.
pc::FarPtr image_row_at(pc::FarPtr block, const ImageHeader& header, uint16_t plane, uint16_t row);

// Turns the screen bytes of one row (starting with the byte of the rectangle's left x, `shift`
// = that x mod 8) into image bytes: byte k holds the 8 pixels from x + 8k. Screen bytes beyond
// `screen_count` count as 0. The last image byte is ANDed with the last-byte mask.
void pack_image_row(const uint8_t* screen_bytes, uint16_t screen_count, uint8_t shift,
                    uint8_t* image_bytes, uint16_t bytes_per_row, uint8_t last_mask);

// Spreads one image row over the screen bytes it covers when its left pixel is at bit `shift`
// of the first one: screen byte k gets the image's bits from byte k shifted right and byte k-1
// shifted left. `image_count` image bytes are given (the rest count as 0); `screen_count`
// screen bytes are made, at most bytes_per_row + 1.
void place_image_row(const uint8_t* image_bytes, uint16_t image_count, uint16_t bytes_per_row,
                     uint8_t last_mask, uint8_t shift, ScreenByte* out, uint16_t screen_count);
