// The memory arena from which programs allocate far memory in paragraphs, kept as DOS keeps it:
// a chain of 16-byte memory control blocks in the machine's memory, each before its block.
#pragma once
#include <cstdint>
#include <vector>

namespace pc {

class Memory;

namespace arena_layout {
constexpr uint16_t first_segment = 0x2800;   // below: DOS, the program's code and data (160 KiB)
constexpr uint16_t top_segment = 0xA000;     // display memory begins here
constexpr uint32_t paragraphs_per_kib = 64;
constexpr uint8_t middle_block = 'M';
constexpr uint8_t last_block = 'Z';
constexpr uint16_t free_owner = 0;
constexpr uint16_t program_owner = 0x0100;   // the program's PSP segment
// Offsets in a control block.
constexpr uint32_t signature_at = 0;
constexpr uint32_t owner_at = 1;
constexpr uint32_t size_at = 3;             // paragraphs after the control block
}  // namespace arena_layout

// DOS's "memory control blocks destroyed": the chain does not hold together any more.
constexpr uint16_t dos_error_arena_trashed = 7;

class Arena {
 public:
  // The arena spans from first_segment to the end of conventional memory (memory_kb), at most
  // to top_segment; a machine too small for it has no free memory at all.
  Arena(Memory& memory, uint32_t memory_kb);

  // First fit. On insufficient_memory, `largest_available` is the largest free block.
  uint16_t allocate(uint16_t paragraphs, uint16_t& segment, uint16_t& largest_available);
  // `segment` must be a block allocate gave (and not yet merged away); else invalid_block. A
  // free block is merged with the free blocks after it when allocate passes it.
  uint16_t free(uint16_t segment);

  // Whether a program may touch the byte at `linear`: not a control block, nor a block that was
  // given out and has been freed since, nor any arena byte once the chain no longer holds
  // together. So an overrun off the end of a block (it runs into the next control block) and a
  // use after free show up here, where the host's own checks cannot see them (the 1 MiB is one
  // array to them). Memory never given out stays open, as the tests use it as scratch space.
  bool may_access(uint32_t linear) const { return accessible_end(linear, linear + 1) > linear; }
  // Where the run of bytes from `linear` on that a program may touch ends, looking no further
  // than `wanted_end` (`linear` itself when it may not touch that byte; open_end past the
  // arena), so that a block of bytes is checked with one walk of the chain.
  static constexpr uint32_t open_end = ~uint32_t{0};
  uint32_t accessible_end(uint32_t linear, uint32_t wanted_end) const;

 private:
  struct Block {
    uint16_t mcb;       // segment of the control block
    uint8_t signature;
    uint16_t owner;
    uint16_t size;
  };
  bool read_block(uint16_t mcb, Block& block) const;
  void write_block(const Block& block);
  // Joins the free blocks that follow `block` (a free block) into it.
  bool merge_following(Block& block);

  Memory& memory_;
  uint16_t end_segment_ = 0;  // first segment past the arena
  std::vector<bool> given_out_;  // per paragraph of the arena: ever part of an allocated block
};

}  // namespace pc
