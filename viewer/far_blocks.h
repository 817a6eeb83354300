// Far-memory blocks from DOS for the viewer's buffers: taken zero-filled, given back by their
// pointer. A pointer with segment 0 stands for "no block" (DOS never hands out segment 0).
#pragma once
#include <cstdint>

#include "services/far.h"

// A block of at least `bytes` bytes, all 0, at offset 0 of its segment; segment 0 when DOS
// has not enough memory.
pc::FarPtr TakeFarBlock(uint16_t bytes);
// Gives the block back and makes the pointer "no block"; nothing happens for "no block".
void GiveBackFarBlock(pc::FarPtr& block);
bool HasBlock(pc::FarPtr block);
