// The far-memory arena: its size follows the machine's memory, allocation fails with the
// largest free block on a small machine, freed blocks are merged and reused, and the control
// blocks lie in memory as DOS keeps them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "services/dos.h"
#include "pc/kernel/arena.h"
#include "services/far.h"
#include "pc/machine.h"
#include "support/machine_fixture.h"

namespace pc {
namespace {

using test::MachineFixture;

MachineConfig with_memory(uint32_t memory_kb) {
  MachineConfig config;
  config.dos.memory_kb = memory_kb;
  return config;
}

uint16_t paragraphs(uint32_t bytes) { return static_cast<uint16_t>((bytes + 15) / 16); }

TEST(DosMemory, TheArenaRunsFromTheFirstFreeSegmentToTheEndOfMemory) {
  struct Case {
    uint32_t memory_kb;
    uint16_t largest;
  };
  const Case cases[] = {{640, 0xA000 - 0x2800 - 1}, {256, 0x4000 - 0x2800 - 1}, {161, 0x2840 - 0x2800 - 1},
                        {160, 0}, {64, 0}, {1024, 0xA000 - 0x2800 - 1}};
  for (const Case& c : cases) {
    MachineFixture m(with_memory(c.memory_kb));
    uint16_t segment = 0;
    uint16_t largest = 1;
    EXPECT_EQ(dos_allocate(0xFFFF, segment, largest), dos_error::insufficient_memory) << c.memory_kb;
    EXPECT_EQ(largest, c.largest) << c.memory_kb;
  }
}

// The game's start-up buffers, in the order it takes them; the last two are taken and given
// back at once.
struct Request {
  uint32_t bytes;
  bool keep;
};
constexpr Request startup_requests[] = {{25853, true}, {15000, true}, {8000, true}, {64000, true},
                                        {1500, true},  {64000, false}, {62464, false}};

TEST(DosMemory, AFullMachineHoldsTheGamesBuffers) {
  MachineFixture m(with_memory(640));
  for (const Request& r : startup_requests) {
    uint16_t segment = 0;
    uint16_t largest = 0;
    ASSERT_EQ(dos_allocate(paragraphs(r.bytes), segment, largest), dos_error::none) << r.bytes;
    EXPECT_GE(segment, 0x2801);
    EXPECT_LE(segment + paragraphs(r.bytes), 0xA000);
    if (!r.keep) {
      EXPECT_EQ(dos_free(segment), dos_error::none);
    }
  }
}

TEST(DosMemory, ASmallMachineRunsOutAndTellsTheLargestBlock) {
  MachineFixture m(with_memory(256));
  uint32_t used = 0;
  for (const Request& r : startup_requests) {
    uint16_t segment = 0;
    uint16_t largest = 0;
    const uint16_t error = dos_allocate(paragraphs(r.bytes), segment, largest);
    if (r.bytes == 64000) {
      EXPECT_EQ(error, dos_error::insufficient_memory);
      EXPECT_EQ(largest, 0x4000 - 0x2800 - 1 - used);
      break;
    }
    ASSERT_EQ(error, dos_error::none);
    used += paragraphs(r.bytes) + 1u;
  }
}

TEST(DosMemory, FreedBlocksAreMergedAndReused) {
  MachineFixture m;
  uint16_t a = 0, b = 0, c = 0, largest = 0;
  ASSERT_EQ(dos_allocate(100, a, largest), dos_error::none);
  ASSERT_EQ(dos_allocate(100, b, largest), dos_error::none);
  ASSERT_EQ(dos_allocate(100, c, largest), dos_error::none);
  EXPECT_EQ(b, a + 101);
  EXPECT_EQ(c, b + 101);

  // First fit: a smaller block goes into the hole b left.
  EXPECT_EQ(dos_free(b), dos_error::none);
  uint16_t small = 0;
  ASSERT_EQ(dos_allocate(50, small, largest), dos_error::none);
  EXPECT_EQ(small, b);
  EXPECT_EQ(dos_free(small), dos_error::none);

  // a and b together make one block of 201 paragraphs (b's control block included).
  EXPECT_EQ(dos_free(a), dos_error::none);
  uint16_t joined = 0;
  ASSERT_EQ(dos_allocate(201, joined, largest), dos_error::none);
  EXPECT_EQ(joined, a);
  EXPECT_EQ(dos_free(joined), dos_error::none);
  EXPECT_EQ(dos_free(c), dos_error::none);
  uint16_t everything = 0;
  ASSERT_EQ(dos_allocate(0xA000 - 0x2800 - 1, everything, largest), dos_error::none);
  EXPECT_EQ(everything, 0x2801);
}

TEST(DosMemory, FreeingWhatWasNotAllocatedFails) {
  MachineFixture m;
  uint16_t a = 0, b = 0, largest = 0;
  ASSERT_EQ(dos_allocate(10, a, largest), dos_error::none);
  ASSERT_EQ(dos_allocate(10, b, largest), dos_error::none);
  for (uint16_t bad : {uint16_t{0}, uint16_t{0x2800}, static_cast<uint16_t>(a + 1), uint16_t{0x1234}, uint16_t{0xB800}, uint16_t{0xFFFF}}) {
    EXPECT_EQ(dos_free(bad), dos_error::invalid_block) << bad;
  }
  EXPECT_EQ(dos_free(b), dos_error::none);
  EXPECT_EQ(dos_free(b), dos_error::none);  // a free block may be freed again, as with DOS
  EXPECT_EQ(dos_free(a), dos_error::none);
  uint16_t merged = 0;
  ASSERT_EQ(dos_allocate(5, merged, largest), dos_error::none);
  EXPECT_EQ(merged, a);
  EXPECT_EQ(dos_free(b), dos_error::invalid_block);  // merged away
  MachineFixture small(with_memory(128));
  EXPECT_EQ(dos_free(0x2801), dos_error::invalid_block);
}

// A control block as DOS's own bookkeeping sees it (a program's far access to it is refused by
// the far-memory guard of the sanitize builds).
struct ControlBlock {
  uint8_t signature;
  uint16_t owner;
  uint16_t size;
};
ControlBlock control_block(MachineFixture& m, uint16_t segment) {
  const uint8_t* at = m.machine.memory().raw() + static_cast<uint32_t>(segment) * 16;
  return ControlBlock{at[0], static_cast<uint16_t>(at[1] | at[2] << 8), static_cast<uint16_t>(at[3] | at[4] << 8)};
}

TEST(DosMemory, ControlBlocksLieBeforeTheirBlocks) {
  MachineFixture m;
  uint16_t a = 0, largest = 0;
  ASSERT_EQ(dos_allocate(0x100, a, largest), dos_error::none);
  const ControlBlock control = control_block(m, static_cast<uint16_t>(a - 1));
  EXPECT_EQ(control.signature, 'M');
  EXPECT_NE(control.owner, 0);  // owned
  EXPECT_EQ(control.size, 0x100);
  const ControlBlock rest = control_block(m, static_cast<uint16_t>(a + 0x100));
  EXPECT_EQ(rest.signature, 'Z');
  EXPECT_EQ(rest.owner, 0);  // free
  EXPECT_EQ(rest.size, 0xA000 - (a + 0x100) - 1);
}

TEST(DosMemory, ABrokenChainIsReportedNotFollowed) {
  MachineFixture m;
  uint16_t a = 0, b = 0, largest = 0;
  ASSERT_EQ(dos_allocate(0x10, a, largest), dos_error::none);
  ASSERT_EQ(dos_allocate(0x10, b, largest), dos_error::none);
  // What a program writing past the end of block a does to b's control block.
  std::fill_n(m.machine.memory().raw() + static_cast<uint32_t>(a) * 16, 0x20 * 16, uint8_t{0xFF});
  EXPECT_EQ(dos_allocate(0x10, b, largest), dos_error_arena_trashed);
  EXPECT_EQ(dos_free(b), dos_error_arena_trashed);
  EXPECT_EQ(dos_free(a), dos_error::none);  // a's own control block is whole
  EXPECT_EQ(dos_allocate(0x10, b, largest), dos_error_arena_trashed);
}

#if defined(PC_FAR_GUARD) && PC_FAR_GUARD
// The sanitize builds stop a program at the first far access that leaves its blocks.
TEST(DosMemoryGuard, StopsAnOverrunAUseAfterFreeAndAnAccessToAControlBlock) {
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  MachineFixture m;
  uint16_t a = 0, b = 0, largest = 0;
  ASSERT_EQ(dos_allocate(0x10, a, largest), dos_error::none);
  ASSERT_EQ(dos_allocate(0x10, b, largest), dos_error::none);
  far_fill(FarPtr{a, 0}, 0xFF, 0x10 * 16);   // the whole block: fine
  EXPECT_DEATH(far_fill(FarPtr{a, 0}, 0xFF, 0x10 * 16 + 1), "far memory guard: write of .* outside");
  // A block of bytes is stopped at its first byte outside, as single accesses would be.
  char first_outside[16];
  std::snprintf(first_outside, sizeof first_outside, "%04X:0100", a);
  uint8_t read_back[0x10 * 16 + 8];
  far_read(FarPtr{a, 0}, read_back, 0x10 * 16);
  EXPECT_DEATH(far_read(FarPtr{a, 0}, read_back, sizeof read_back), std::string("read of ") + first_outside);
  EXPECT_DEATH((void)peekb(FarPtr{static_cast<uint16_t>(b - 1), 0}), "far memory guard: read");
  ASSERT_EQ(dos_free(b), dos_error::none);
  EXPECT_DEATH(pokeb(FarPtr{b, 0}, 1), "far memory guard: write");
  // Display memory, the BIOS data area and memory never given out stay open.
  pokeb(FarPtr{0xB800, 0}, 1);
  (void)peekb(FarPtr{0x0040, 0x6C});
  pokeb(FarPtr{0x8000, 0}, 1);
}
#endif

}  // namespace
}  // namespace pc
