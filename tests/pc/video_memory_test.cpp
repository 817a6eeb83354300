// Where display memory answers for each adapter and mode, and CGA's two-bank addressing in the
// two- and four-colour modes as the picture shows it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "pc/video/adapter.h"
#include "support/display_addresses.h"

namespace pc {
namespace {

using test::ega_base;
using test::mono_base;
using test::colour_base;

// One probe of one adapter in one mode: `answers` says whether `maps` must claim the address
// `linear`.
struct WindowCase {
  AdapterKind kind;
  uint8_t mode;
  uint32_t linear;
  bool answers;
};

TEST(VideoMemory, EachModeAnswersInItsOwnWindow) {
  // The window follows the mode as well as the card: the same VGA answers at ega_base in mode 14
  // and refuses it in mode 6. The rows with 0xFFFF and 0x7FFF probe the last byte of a 64 KiB and
  // of a 32 KiB window, where a size that is one too small would show.
  const WindowCase cases[] = {
      {AdapterKind::vga, 14, ega_base, true},          {AdapterKind::vga, 14, ega_base + 0xFFFF, true},
      {AdapterKind::vga, 14, colour_base, false},      {AdapterKind::vga, 6, ega_base, false},
      {AdapterKind::vga, 6, colour_base + 0x7FFF, true}, {AdapterKind::vga, 3, colour_base, true},
      {AdapterKind::vga, 3, mono_base, false},         {AdapterKind::ega, 14, ega_base + 0x1234, true},
      {AdapterKind::cga, 6, colour_base, true},        {AdapterKind::cga, 4, colour_base + 0x7FFF, true},
      {AdapterKind::cga, 6, ega_base, false},          {AdapterKind::mcga, 4, colour_base, true},
      {AdapterKind::mda, 7, mono_base, true},          {AdapterKind::mda, 7, colour_base, false},
      {AdapterKind::hercules, 7, mono_base + 0x7FFF, true}, {AdapterKind::ega_mono, 7, mono_base, true},
  };
  for (const WindowCase& c : cases) {
    // A fresh adapter for each row, so no mode or memory carries over from the row before.
    VideoAdapter adapter(c.kind);
    ASSERT_TRUE(adapter.set_mode(c.mode));
    EXPECT_EQ(adapter.maps(c.linear), c.answers)
        << adapter_kind_name(c.kind) << " mode " << int(c.mode) << " at " << std::hex << c.linear;
    if (!c.answers) {
      // The write comes first, so that reading FFh afterwards also shows the 12h was dropped and
      // not stored.
      adapter.write(c.linear, 0x12);
      EXPECT_EQ(adapter.read(c.linear), 0xFF) << "nothing answers there";
    }
  }
}

TEST(VideoMemory, SmallCardsRepeatTheirMemoryThroughTheWindow) {
  // CGA's 16 KiB appear twice in B800h-BFFFh, MDA's 4 KiB eight times in B000h-B7FFh; an EGA's
  // text window holds 32 KiB of its own.
  struct Case {
    AdapterKind kind;
    uint8_t mode;
    uint32_t linear;
    // The address that may reach the same cell as `linear`. For CGA it lies 4000h higher, one
    // whole 16 KiB; for MDA 3000h higher, three times 4 KiB.
    uint32_t alias;
    bool same;
  };
  const Case cases[] = {
      {AdapterKind::cga, 6, colour_base + 0x10, colour_base + 0x4010, true},
      {AdapterKind::mda, 7, mono_base + 0x20, mono_base + 0x3020, true},
      {AdapterKind::vga, 3, colour_base + 0x10, colour_base + 0x4010, false},
  };
  for (const Case& c : cases) {
    VideoAdapter adapter(c.kind);
    adapter.set_mode(c.mode);
    adapter.write(c.linear, 0x5A);
    // Reduced to a yes or no because the VGA row only needs the second address not to hold 5Ah,
    // whatever else it holds.
    EXPECT_EQ(adapter.read(c.alias) == 0x5A, c.same) << adapter_kind_name(c.kind);
  }
}

TEST(VideoMemory, TextModeSetFillsBlanksOfNormalAttribute) {
  VideoAdapter adapter(AdapterKind::vga);
  // Written before the mode set, so the blank found at the same offset afterwards must come from
  // the fill.
  adapter.write(colour_base + 100, 'X');
  adapter.set_mode(3);
  EXPECT_EQ(adapter.read(colour_base + 100), 0x20);
  EXPECT_EQ(adapter.read(colour_base + 101), 0x07);
  adapter.write(colour_base + 100, 'Y');
  // The flag is no part of the mode number: 83h selects mode 3, and mode() must report it without
  // bit 7.
  adapter.set_mode(0x83);  // bit 7: memory kept
  EXPECT_EQ(adapter.read(colour_base + 100), 'Y');
  EXPECT_EQ(adapter.mode(), 3);
}

// One byte written to cleared memory and the single pixel it must light.
struct BankCase {
  std::string name;
  AdapterKind kind;
  uint8_t mode;
  uint32_t offset;  // from B800h:0000
  uint8_t value;
  int x;            // the leftmost pixel the byte lights, and its colour index
  int y;
  uint8_t colour;
};

// Even rows lie in the first bank and odd rows 2000h further on, 80 bytes a row in each. For
// mode6_middle, 2000h + 80 * 50 + 12 is row 2 * 50 + 1 = 101, byte 12 holds pixels 96 to 103, and
// 10h is the fourth from the left, so x is 99. In mode4_pixel_pairs, byte 7 holds pixels 28 to 31
// and 08h is 00 00 10 00, so pixel 30 has colour 2.
const std::vector<BankCase> bank_cases = {
    {"mode6_row0", AdapterKind::cga, 6, 0, 0x80, 0, 0, 1},
    {"mode6_row1_second_bank", AdapterKind::cga, 6, 0x2000, 0x80, 0, 1, 1},
    {"mode6_row2", AdapterKind::cga, 6, 80, 0x80, 0, 2, 1},
    {"mode6_row199_last_byte", AdapterKind::cga, 6, 0x2000 + 80 * 99 + 79, 0x01, 639, 199, 1},
    {"mode6_middle", AdapterKind::mcga, 6, 0x2000 + 80 * 50 + 12, 0x10, 99, 101, 1},
    {"mode6_on_vga", AdapterKind::vga, 6, 0x2000 + 80 * 3 + 5, 0x40, 41, 7, 1},
    {"mode4_row0", AdapterKind::cga, 4, 0, 0xC0, 0, 0, 3},
    {"mode4_row1_second_bank", AdapterKind::cga, 4, 0x2000, 0x40, 0, 1, 1},
    {"mode4_pixel_pairs", AdapterKind::cga, 4, 80 * 10 + 7, 0x08, 30, 20, 2},
    {"mode4_row199_last_pixel", AdapterKind::cga, 4, 0x2000 + 80 * 99 + 79, 0x02, 319, 199, 2},
    {"mode5_on_ega", AdapterKind::ega, 5, 0x2000 + 80 * 40 + 1, 0x0C, 6, 81, 3},
};

class VideoCgaBanks : public ::testing::TestWithParam<BankCase> {};

TEST_P(VideoCgaBanks, ByteLightsThePixelOfItsBankRow) {
  const BankCase& c = GetParam();
  VideoAdapter adapter(c.kind);
  ASSERT_TRUE(adapter.set_mode(c.mode));
  adapter.write(colour_base + c.offset, c.value);
  Frame frame;
  adapter.render(frame);
  // Counted because the checks inside the loop run only for lit pixels: a blank picture would
  // otherwise pass.
  int lit = 0;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      const uint8_t index = frame.index[static_cast<size_t>(y * frame.width + x)];
      if (index == 0) continue;
      ++lit;
      EXPECT_EQ(x, c.x);
      EXPECT_EQ(y, c.y);
      EXPECT_EQ(index, c.colour);
    }
  }
  EXPECT_EQ(lit, 1);
}

INSTANTIATE_TEST_SUITE_P(Video, VideoCgaBanks, ::testing::ValuesIn(bank_cases),
                         [](const ::testing::TestParamInfo<BankCase>& p) { return p.param.name; });

}  // namespace
}  // namespace pc
