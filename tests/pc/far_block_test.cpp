// far_fill and far_write store what as many single pokeb calls store: the same display memory
// in the adapter's rules (planes, latches, masks, repeated small buffers), the same RAM, lost
// bytes outside the window and in the ROM, the same wraps of the offset and of the address
// space, and the same count of changes the hosts redraw by; far_read reads what as many peekb
// calls read, the latches included.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "services/bios.h"
#include "services/constants.h"
#include "services/far.h"
#include "pc/machine.h"
#include "services/ports.h"
#include "support/test_host.h"

namespace pc {
namespace {

constexpr uint16_t graphics_index_port = 0x3CE;
constexpr uint16_t sequencer_index_port = 0x3C4;

// A register write as one word: index in the low byte, value in the high byte.
struct RegisterWrite {
  uint16_t port;
  uint8_t index;
  uint8_t value;
};

struct BlockCase {
  const char* name;
  AdapterKind kind;
  uint8_t mode;
  std::vector<RegisterWrite> registers;  // set after the picture is drawn, before the block
  FarPtr latch_read;                     // read first, to load the latches (seg 0: none)
  FarPtr at;
  uint16_t count;
  bool fill;  // far_fill of 5Ah, else far_write of a pattern
};

MachineConfig config_for(AdapterKind kind) {
  MachineConfig config;
  config.adapter = kind;
  return config;
}

std::vector<uint8_t> pattern(uint16_t count) {
  std::vector<uint8_t> bytes(count);
  for (uint16_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(i * 37 + 11);
  return bytes;
}

// Sets the mode, draws a picture of its own so that the block both changes bytes and meets
// some that already hold its value, and sets the case's registers.
void prepare(const BlockCase& c) {
  bios_set_video_mode(c.mode);
  for (uint32_t i = 0; i < 0x10000; i += 3) pokeb(FarPtr{0xA000, static_cast<uint16_t>(i)}, static_cast<uint8_t>(i % 5 == 0 ? 0x5A : i));
  for (uint32_t i = 0; i < 0x10000; i += 3) pokeb(FarPtr{0xB000, static_cast<uint16_t>(i)}, static_cast<uint8_t>(i % 5 == 0 ? 0x5A : i));
  for (const RegisterWrite& r : c.registers) outpw(r.port, static_cast<uint16_t>(r.index | r.value << 8));
  if (c.latch_read.seg != 0) (void)peekb(c.latch_read);
}

// What a program or a host can see of the machine: all RAM, the picture, the latches, the count
// of changes, and on EGA and VGA every plane read back.
struct Seen {
  std::vector<uint8_t> ram;
  std::vector<uint8_t> picture;
  uint32_t latches = 0;
  uint64_t changes = 0;
  std::vector<uint8_t> planes;
};

Seen seen(Machine& m, bool planar) {
  Seen s;
  s.ram.assign(m.memory().raw(), m.memory().raw() + Memory::size_bytes);
  Frame frame;
  m.render(frame);
  s.picture.assign(frame.index.begin(), frame.index.end());
  s.latches = m.adapter().latches();
  s.changes = m.adapter().change_count();
  if (planar) {
    for (uint8_t plane = 0; plane < 4; ++plane) {
      outpw(graphics_index_port, static_cast<uint16_t>(4 | plane << 8));  // read map select
      outpw(graphics_index_port, 5);                                      // read mode 0
      for (uint32_t i = 0; i < 0x10000; ++i) s.planes.push_back(peekb(FarPtr{0xA000, static_cast<uint16_t>(i)}));
    }
  }
  return s;
}

const std::vector<BlockCase>& block_cases() {
  static const std::vector<BlockCase> cases = {
      {"set/reset through a bit mask and a map mask", AdapterKind::vga, 0x0E,
       {{graphics_index_port, 1, 0x0F}, {graphics_index_port, 0, 0x09}, {graphics_index_port, 8, 0x3C},
        {sequencer_index_port, 2, 0x0B}},
       {0, 0}, {0xA000, 0x1F00}, 0x300, true},
      {"write mode 1 copies the latches", AdapterKind::vga, 0x0E, {{graphics_index_port, 5, 0x01}},
       {0xA000, 0x0123}, {0xA000, 0x0400}, 0x200, true},
      {"write mode 2, xor with the latches", AdapterKind::ega, 0x0E,
       {{graphics_index_port, 5, 0x02}, {graphics_index_port, 3, 0x18}, {graphics_index_port, 8, 0xA5}},
       {0xA000, 0x0040}, {0xA000, 0x2000}, 0x180, false},
      {"write mode 3, rotated", AdapterKind::vga, 0x0E,
       {{graphics_index_port, 5, 0x03}, {graphics_index_port, 3, 0x03}, {graphics_index_port, 0, 0x0C}},
       {0, 0}, {0xA000, 0x3E80}, 0x100, false},
      {"the offset wraps round its segment", AdapterKind::vga, 0x0E, {}, {0, 0}, {0xA000, 0xFFC0}, 0x80, true},
      {"from RAM into display memory", AdapterKind::vga, 0x0E, {}, {0, 0}, {0x9FFF, 0x0000}, 0x40, false},
      {"CGA across a bank and out of the window", AdapterKind::cga, 0x04, {}, {0, 0}, {0xB800, 0x1F00}, 0x7000, true},
      {"CGA writes across the window's end", AdapterKind::cga, 0x06, {}, {0, 0}, {0xB800, 0x7F00}, 0x200, false},
      {"a small card's memory repeated through its window", AdapterKind::mda, 0x07, {}, {0, 0}, {0xB000, 0x0E00},
       0x2400, true},
      {"below the window, into it", AdapterKind::hercules, 0x07, {}, {0, 0}, {0xAFFF, 0x0000}, 0x1800, false},
      {"the ROM and the wrap of the address space", AdapterKind::vga, 0x03, {}, {0, 0}, {0xFFFF, 0x0000}, 0x30,
       true},
      {"the BIOS data area with the tick count", AdapterKind::cga, 0x04, {}, {0, 0}, {0x0040, 0x0060}, 0x20, false},
  };
  return cases;
}

TEST(FarBlocks, StoreWhatAsManySingleWritesStore) {
  for (const BlockCase& c : block_cases()) {
    const bool planar = c.mode == 0x0E;
    const std::vector<uint8_t> bytes = pattern(c.count);
    test::TestHost block_host;
    Machine block(config_for(c.kind), block_host);
    test::TestHost single_host;
    Machine single(config_for(c.kind), single_host);
    Seen by_block;
    Seen by_single;
    {
      CurrentMachineScope scope(block);
      prepare(c);
      if (c.fill) far_fill(c.at, 0x5A, c.count);
      else far_write(c.at, bytes.data(), c.count);
      by_block = seen(block, planar);
    }
    {
      CurrentMachineScope scope(single);
      prepare(c);
      for (uint16_t i = 0; i < c.count; ++i) pokeb(far_offset(c.at, i), c.fill ? 0x5A : bytes[i]);
      by_single = seen(single, planar);
    }
    EXPECT_TRUE(by_block.ram == by_single.ram) << c.name;
    EXPECT_TRUE(by_block.picture == by_single.picture) << c.name;
    EXPECT_EQ(by_block.latches, by_single.latches) << c.name;
    EXPECT_EQ(by_block.changes, by_single.changes) << c.name;
    EXPECT_TRUE(by_block.planes == by_single.planes) << c.name;
  }
}

TEST(FarBlocks, ReadWhatAsManySingleReadsRead) {
  for (const BlockCase& c : block_cases()) {
    test::TestHost block_host;
    Machine block(config_for(c.kind), block_host);
    test::TestHost single_host;
    Machine single(config_for(c.kind), single_host);
    std::vector<uint8_t> by_block(c.count);
    std::vector<uint8_t> by_single(c.count);
    uint32_t block_latches = 0;
    uint32_t single_latches = 0;
    {
      CurrentMachineScope scope(block);
      prepare(c);
      far_read(c.at, by_block.data(), c.count);
      block_latches = block.adapter().latches();
    }
    {
      CurrentMachineScope scope(single);
      prepare(c);
      for (uint16_t i = 0; i < c.count; ++i) by_single[i] = peekb(far_offset(c.at, i));
      single_latches = single.adapter().latches();
    }
    EXPECT_TRUE(by_block == by_single) << c.name;
    EXPECT_EQ(block_latches, single_latches) << c.name;
  }
}

}  // namespace
}  // namespace pc
