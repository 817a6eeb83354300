// The far-memory arena: a chain of memory control blocks, first-fit allocation, splitting and
// merging of free blocks, and checks that the chain still holds together.
#include "pc/kernel/arena.h"

#include <algorithm>

#include "services/dos.h"
#include "pc/memory.h"

namespace pc {

using namespace arena_layout;


Arena::Arena(Memory& memory, uint32_t memory_kb) : memory_(memory) {
  const uint32_t end = std::min<uint32_t>(memory_kb * paragraphs_per_kib, top_segment);
  // The arena needs at least one control block and one paragraph after it. Otherwise end_segment_
  // stays 0, which the other methods take to mean that there is no arena.
  if (end <= first_segment + 1u) return;
  end_segment_ = static_cast<uint16_t>(end);
  given_out_.assign(end - first_segment, false);
  // One free block spans everything. With 640 KiB the end is 0xA000, so its size is 0xA000 -
  // 0x2800 - 1 = 0x77FF paragraphs.
  write_block(Block{first_segment, last_block, free_owner, static_cast<uint16_t>(end - first_segment - 1)});
}

// The chain lies in memory the program can overwrite, so each link is checked as it is read: a
// middle block must leave room for another control block, and the last must finish exactly at
// end_segment_. On false, `block` is not to be used.
bool Arena::read_block(uint16_t mcb, Block& block) const {
  if (end_segment_ == 0 || mcb < first_segment || mcb >= end_segment_) return false;
  const uint8_t* ram = memory_.raw() + static_cast<uint32_t>(mcb) * paragraph_bytes;
  block.mcb = mcb;
  block.signature = ram[signature_at];
  block.owner = static_cast<uint16_t>(ram[owner_at] | (ram[owner_at + 1] << 8));
  block.size = static_cast<uint16_t>(ram[size_at] | (ram[size_at + 1] << 8));
  // Summed in 32 bits so that a damaged size cannot wrap: 0x9000 + 1 + 0xFFFF is 0x19000 and is
  // refused, where 16 bits would lead back to 0x9000 and the walk would never end.
  const uint32_t next = static_cast<uint32_t>(mcb) + 1 + block.size;
  if (block.signature == middle_block) return next < end_segment_;
  if (block.signature == last_block) return next == end_segment_;
  return false;
}

void Arena::write_block(const Block& block) {
  uint8_t* ram = memory_.raw() + static_cast<uint32_t>(block.mcb) * paragraph_bytes;
  ram[signature_at] = block.signature;
  ram[owner_at] = static_cast<uint8_t>(block.owner);
  ram[owner_at + 1] = static_cast<uint8_t>(block.owner >> 8);
  ram[size_at] = static_cast<uint8_t>(block.size);
  ram[size_at + 1] = static_cast<uint8_t>(block.size >> 8);
}

bool Arena::merge_following(Block& block) {
  while (block.signature == middle_block) {
    Block next{};
    if (!read_block(static_cast<uint16_t>(block.mcb + 1 + block.size), next)) return false;
    if (next.owner != free_owner) break;
    // The extra 1 is the swallowed control block: sizes 0x10 and 0x20 join to 0x31. Taking over
    // the signature as well makes this block the last when it absorbs the last.
    block.size = static_cast<uint16_t>(block.size + 1 + next.size);
    block.signature = next.signature;
    write_block(block);
  }
  return true;
}

// Merges made on the way are written to memory and stay even when the request fails. `segment` is
// set only on success.
uint16_t Arena::allocate(uint16_t paragraphs, uint16_t& segment, uint16_t& largest_available) {
  largest_available = 0;
  if (end_segment_ == 0) return dos_error::insufficient_memory;
  uint16_t largest = 0;
  Block block{};
  for (uint16_t mcb = first_segment;; mcb = static_cast<uint16_t>(mcb + 1 + block.size)) {
    if (!read_block(mcb, block)) return dos_error_arena_trashed;
    if (block.owner == free_owner) {
      if (!merge_following(block)) return dos_error_arena_trashed;
      if (block.size >= paragraphs) {
        if (block.size > paragraphs) {
          // The remainder's control block costs one paragraph: 0x40 taken from 0x100 leaves 0xBF,
          // and a single spare paragraph leaves a block of size 0. The remainder inherits the
          // signature, so it must be built before this block becomes a middle one.
          const Block rest{static_cast<uint16_t>(block.mcb + 1 + paragraphs), block.signature, free_owner,
                           static_cast<uint16_t>(block.size - paragraphs - 1)};
          write_block(rest);
          block.signature = middle_block;
          block.size = paragraphs;
        }
        block.owner = program_owner;
        write_block(block);
        segment = static_cast<uint16_t>(block.mcb + 1);
        // These flags are not cleared by free, which is how accessible_end tells freed memory from
        // memory never given out.
        for (uint32_t p = segment; p < static_cast<uint32_t>(segment) + paragraphs; ++p) given_out_[p - first_segment] = true;
        largest_available = paragraphs;
        return dos_error::none;
      }
      largest = std::max(largest, block.size);
    }
    if (block.signature == last_block) break;
  }
  largest_available = largest;
  return dos_error::insufficient_memory;
}

uint16_t Arena::free(uint16_t segment) {
  if (end_segment_ == 0) return dos_error::invalid_block;
  // As DOS does, freeing only marks the block; neighbours are merged when memory is next allocated.
  Block block{};
  for (uint16_t mcb = first_segment;; mcb = static_cast<uint16_t>(mcb + 1 + block.size)) {
    if (!read_block(mcb, block)) return dos_error_arena_trashed;
    if (block.mcb + 1u == segment) {
      block.owner = free_owner;
      write_block(block);
      return dos_error::none;
    }
    // Blocks are chained by rising address, so once the walk has passed `segment` it cannot be the
    // start of a block.
    if (block.mcb + 1u > segment || block.signature == last_block) return dos_error::invalid_block;
  }
}

uint32_t Arena::accessible_end(uint32_t linear, uint32_t wanted_end) const {
  const uint32_t start = static_cast<uint32_t>(first_segment) * paragraph_bytes;
  const uint32_t end = static_cast<uint32_t>(end_segment_) * paragraph_bytes;
  if (end_segment_ == 0 || linear >= end) return open_end;
  // Memory below the arena is open, but only up to its first control block. A caller with a longer
  // run must ask again from there.
  if (linear < start) return start;
  Block block{};
  for (uint16_t mcb = first_segment;; mcb = static_cast<uint16_t>(mcb + 1 + block.size)) {
    // A break in the chain before the block holding `linear` is found closes that byte.
    if (!read_block(mcb, block)) return linear;
    const uint32_t data = (static_cast<uint32_t>(mcb) + 1) * paragraph_bytes;
    const uint32_t data_end = data + static_cast<uint32_t>(block.size) * paragraph_bytes;
    if (linear < data_end) {
      if (linear < data) return linear;  // the control block
      if (block.owner != free_owner) return data_end;
      // A free block: open only in the paragraphs never given out.
      const uint32_t last = std::min(data_end, wanted_end);
      // Goes on by whole paragraphs: from 0x28013 the next stop is 0x28020. The result may
      // therefore lie past `wanted_end`, up to the end of that paragraph.
      uint32_t at = linear;
      while (at < last && !given_out_[(at >> 4) - first_segment]) at = (at | (paragraph_bytes - 1)) + 1;
      return std::min(at, data_end);
    }
    if (block.signature == last_block) return linear;
  }
}

}  // namespace pc
