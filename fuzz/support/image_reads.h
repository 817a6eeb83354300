// What put_image and save_image read and write of an image_block, done on near copies of exact
// size: every byte they would touch outside the block is an out-of-bounds access that
// AddressSanitizer reports.
#pragma once
#include <cstddef>
#include <cstdint>

// Puts the block of `room` bytes at (x, y), a point of the screen, as put_image does, if the
// block passes the fit check the game makes for data files (its own save buffers pass it by
// construction) and has a height and a width.
void put_block_reads(const uint8_t* block, size_t room, uint16_t planes, int16_t x, int16_t y);

// Saves the rectangle (x1, y1)-(x2, y2), which lies on the screen, into a block of exact size
// (its first and last row of each plane).
void save_block_writes(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t planes);
