// Far-memory blocks from the DOS memory arena, in paragraphs of 16 bytes.
#include "viewer/far_blocks.h"

#include "services/dos.h"

pc::FarPtr TakeFarBlock(uint16_t bytes) {
  const uint16_t paragraphs = pc::paragraphs_for_bytes(bytes);
  uint16_t segment = 0;
  uint16_t largest = 0;
  // A request that comes to 0 paragraphs gives "no block" without asking DOS, just as a failed
  // allocation does.
  if (paragraphs == 0 || pc::dos_allocate(paragraphs, segment, largest) != pc::dos_error::none) return pc::FarPtr{};
  const pc::FarPtr block{segment, 0};
  pc::far_fill(block, 0, bytes);
  return block;
}

void GiveBackFarBlock(pc::FarPtr& block) {
  if (!HasBlock(block)) return;
  pc::dos_free(block.seg);
  // Clearing the caller's own pointer makes a repeated call return early instead of freeing the
  // segment twice.
  block = pc::FarPtr{};
}

bool HasBlock(pc::FarPtr block) { return block.seg != 0; }
