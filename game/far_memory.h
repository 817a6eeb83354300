// The game's far memory: blocks of the DOS memory arena, each at offset 0 of its own segment, and
// the null far pointer that stands for no block.
#pragma once
#include <cstdint>

#include "services/far.h"

// Whether p is the null far pointer (0000:0000), which stands for no block.
bool is_null(pc::FarPtr p);

// A block of at least `bytes` bytes (whole paragraphs), or the null pointer when the arena has no
// block that large or `bytes` is not 1 to 65535.
pc::FarPtr allocate_far(int32_t bytes);

// Gives the block back to the arena (the null pointer: nothing) and makes `p` the null pointer.
void release_far(pc::FarPtr& p);
