// The game's far memory: blocks of the DOS memory arena (see far_memory.h).
#include "game/far_memory.h"

#include "services/dos.h"

bool is_null(pc::FarPtr p) { return p.seg == 0 && p.off == 0; }

pc::FarPtr allocate_far(int32_t bytes) {
  if (bytes <= 0 || bytes > 0xFFFF) return pc::FarPtr{};
  uint16_t segment = 0;
  uint16_t largest = 0;
  const uint16_t paragraphs = pc::paragraphs_for_bytes(static_cast<uint16_t>(bytes));
  if (pc::dos_allocate(paragraphs, segment, largest) != pc::dos_error::none) return pc::FarPtr{};
  return pc::FarPtr{segment, 0};
}

void release_far(pc::FarPtr& p) {
  if (!is_null(p)) (void)pc::dos_free(p.seg);
  p = pc::FarPtr{};
}
