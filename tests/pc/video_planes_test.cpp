// The 16-colour mode's planar memory as the drawing routines program it: each write mode with
// set/reset, its enable, data rotate, function select, bit mask and map mask; read modes 0 and 1
// and the latches every read loads.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "services/constants.h"
#include "pc/video/adapter.h"
#include "support/display_addresses.h"
#include "pc/video/ega_planes.h"

namespace pc {
namespace {

using test::ega_base;

// Bit 7 is clear, so every mode set with this number also clears the planes.
constexpr uint8_t mode_640x200x16 = 14;

// The index goes out first because the data port writes whichever register was selected last. The
// selection stays in force after the call.
void set_graphics(VideoAdapter& adapter, GraphicsRegister reg, uint8_t value) {
  adapter.out(port::graphics_index, static_cast<uint8_t>(reg));
  adapter.out(port::graphics_data, value);
}

// Bit p of `planes` lets writes reach plane p. Planes whose bit is clear keep their bytes.
void set_map_mask(VideoAdapter& adapter, uint8_t planes) {
  adapter.out(port::sequencer_index, static_cast<uint8_t>(SequencerRegister::map_mask));
  adapter.out(port::sequencer_data, planes);
}

// Puts byte p of `planes` into plane p at `offset`, one plane at a time through the map mask,
// and leaves the registers at their mode-set values.
void store_planes(VideoAdapter& adapter, uint16_t offset, uint32_t planes) {
  // Relies on write mode 0 with a full bit mask and no rotation or set/reset, so call it before a
  // test programs those registers. For 0x12345678, plane 0 receives 78h through mask 1 and plane 3
  // receives 12h through mask 8.
  for (int p = 0; p < 4; ++p) {
    set_map_mask(adapter, static_cast<uint8_t>(1 << p));
    adapter.write(ega_base + offset, static_cast<uint8_t>(planes >> (8 * p)));
  }
  // Without this the next write would reach plane 3 alone.
  set_map_mask(adapter, 0x0F);
}

// Reads the four plane bytes at `offset` back in read mode 0, plane by plane.
uint32_t load_planes(VideoAdapter& adapter, uint16_t offset) {
  // Writing 0 clears the write mode along with the read mode, so a caller that needs another mode
  // must set it again afterwards.
  set_graphics(adapter, GraphicsRegister::mode, 0);
  uint32_t planes = 0;
  for (int p = 0; p < 4; ++p) {
    set_graphics(adapter, GraphicsRegister::read_map_select, static_cast<uint8_t>(p));
    // Each of these reads also reloads the latches, so nothing a test wants kept in them survives
    // this function.
    planes |= static_cast<uint32_t>(adapter.read(ega_base + offset)) << (8 * p);
  }
  set_graphics(adapter, GraphicsRegister::read_map_select, 0);
  return planes;
}

class VideoPlanes : public ::testing::Test {
 protected:
  // Members are built before the constructor body runs, so the adapter exists here although it is
  // declared below. Each test gets its own, in the 16-colour mode with clear planes.
  VideoPlanes() { adapter.set_mode(mode_640x200x16); }
  VideoAdapter adapter{AdapterKind::vga};
};

// One write with the latches loaded from the byte written to (as the drawing routines read
// before they write). Plane bytes are given plane 3 first: 0x33221100 is plane 0 = 00h.
struct WriteCase {
  std::string name;
  uint32_t before;
  // Bit p is the value set/reset gives plane p, spread over all eight pixels as 00h or FFh.
  uint8_t set_reset;
  // Bit p makes plane p take its set/reset value in place of the written byte in write mode 0.
  uint8_t enable_set_reset;
  // The low three bits are the rotation to the right; 08h, 10h and 18h select AND, OR and XOR with
  // the latches, and 00h replaces.
  uint8_t data_rotate;
  uint8_t mode;
  // A set bit takes the new value and a clear bit takes the latch.
  uint8_t bit_mask;
  uint8_t map_mask;
  uint8_t value;
  uint32_t after;
};

// Three rows traced. With bit mask 0Fh, plane 0 is (A5h AND 0Fh) OR (78h AND F0h) = 75h. In
// mode0_rotate_then_xor, 1Bh is XOR with a rotation of 3: 01h becomes 20h, which turns FFh into
// DFh in plane 0 and 00h into 20h elsewhere. In write mode 3, 3Ch AND the bit mask 0Fh leaves 0Ch,
// and set/reset 5 puts ones there in planes 0 and 2.
const std::vector<WriteCase> write_cases = {
    {"mode0_replaces_all_planes", 0x12345678, 0, 0, 0x00, 0, 0xFF, 0x0F, 0xA5, 0xA5A5A5A5},
    {"mode0_map_mask_keeps_disabled_planes", 0x12345678, 0, 0, 0x00, 0, 0xFF, 0x05, 0xA5, 0x12A556A5},
    {"mode0_bit_mask_takes_other_bits_from_latches", 0x12345678, 0, 0, 0x00, 0, 0x0F, 0x0F, 0xA5, 0x15355575},
    {"mode0_set_reset_enabled_everywhere_ignores_the_byte", 0x12345678, 0x0A, 0x0F, 0x00, 0, 0xFF, 0x0F, 0xA5,
     0xFF00FF00},
    {"mode0_set_reset_only_in_enabled_planes", 0x12345678, 0x01, 0x03, 0x00, 0, 0xFF, 0x0F, 0xA5, 0xA5A500FF},
    {"mode0_set_reset_one_pixel_as_hline_ends_do", 0x00FF0000, 0x09, 0x0F, 0x00, 0, 0x80, 0x0F, 0x00, 0x807F0080},
    {"mode0_function_and", 0x0F0FF0F0, 0, 0, 0x08, 0, 0xFF, 0x0F, 0x3C, 0x0C0C3030},
    {"mode0_function_or", 0x0F0FF0F0, 0, 0, 0x10, 0, 0xFF, 0x0F, 0x3C, 0x3F3FFCFC},
    {"mode0_function_xor", 0x0F0FF0F0, 0, 0, 0x18, 0, 0xFF, 0x0F, 0x3C, 0x3333CCCC},
    {"mode0_xor_under_bit_mask", 0x0F0FF0F0, 0, 0, 0x18, 0, 0xF0, 0x0F, 0xFF, 0xFFFF0000},
    {"mode0_rotate_right_by_four", 0x00000000, 0, 0, 0x04, 0, 0xFF, 0x0F, 0x0F, 0xF0F0F0F0},
    {"mode0_rotate_right_by_one_wraps_bit0", 0x00000000, 0, 0, 0x01, 0, 0xFF, 0x0F, 0x03, 0x81818181},
    {"mode0_rotate_then_xor", 0x000000FF, 0, 0, 0x1B, 0, 0xFF, 0x0F, 0x01, 0x202020DF},
    {"mode1_copies_latches_whatever_the_byte", 0x12345678, 0x0F, 0x0F, 0x18, 1, 0x00, 0x0F, 0xA5, 0x12345678},
    {"mode2_colour_in_masked_pixel_as_plot_pixel", 0x00FF00FF, 0, 0, 0x00, 2, 0x10, 0x0F, 0x0C, 0x10FF00EF},
    {"mode2_full_byte", 0x12345678, 0, 0, 0x00, 2, 0xFF, 0x0F, 0x05, 0x00FF00FF},
    {"mode2_ignores_rotate_and_set_reset", 0x00000000, 0x0F, 0x0F, 0x03, 2, 0xFF, 0x0F, 0x02, 0x0000FF00},
    {"mode2_function_xor", 0x0F0F0F0F, 0, 0, 0x18, 2, 0xFF, 0x0F, 0x03, 0x0F0FF0F0},
    {"mode2_map_mask", 0x12345678, 0, 0, 0x00, 2, 0xFF, 0x02, 0x0F, 0x1234FF78},
    {"mode3_set_reset_through_rotated_byte_and_bit_mask", 0x00000000, 0x05, 0x00, 0x00, 3, 0x0F, 0x0F, 0x3C,
     0x000C000C},
};

class VideoPlaneWrites : public ::testing::TestWithParam<WriteCase> {};

// The registers set by index and data bytes, or each by one word to its index port.
TEST_P(VideoPlaneWrites, WriteGivesDocumentedPlaneBytes) {
  const WriteCase& c = GetParam();
  // Both ways of programming run the whole case on a new adapter and must give the same bytes.
  for (const bool words : {false, true}) {
    VideoAdapter adapter(AdapterKind::vga);
    adapter.set_mode(mode_640x200x16);
    constexpr uint16_t offset = 1234;
    // Must come before the case's registers are set, since store_planes depends on the mode-set
    // values.
    store_planes(adapter, offset, c.before);
    adapter.read(ega_base + offset);  // loads the latches
    const auto set = [&adapter, words](GraphicsRegister reg, uint8_t value) {
      if (words) {
        adapter.out_index_and_data(port::graphics_index, static_cast<uint8_t>(reg), value);
      } else {
        set_graphics(adapter, reg, value);
      }
    };
    set(GraphicsRegister::set_reset, c.set_reset);
    set(GraphicsRegister::enable_set_reset, c.enable_set_reset);
    set(GraphicsRegister::data_rotate, c.data_rotate);
    set(GraphicsRegister::mode, c.mode);
    set(GraphicsRegister::bit_mask, c.bit_mask);
    if (words) {
      adapter.out_index_and_data(port::sequencer_index, static_cast<uint8_t>(SequencerRegister::map_mask), c.map_mask);
    } else {
      set_map_mask(adapter, c.map_mask);
    }
    // Everything above only prepares this one write; the latches still hold `before`, as no read
    // has come between.
    adapter.write(ega_base + offset, c.value);
    set_map_mask(adapter, 0x0F);
    EXPECT_EQ(load_planes(adapter, offset), c.after) << std::hex << load_planes(adapter, offset) << (words ? " (words)" : "");
    // The mode set left the neighbour at zero, so any other value means the write spread beyond
    // its byte.
    EXPECT_EQ(load_planes(adapter, offset + 1), 0u) << "the neighbouring byte is untouched";
  }
}

INSTANTIATE_TEST_SUITE_P(Video, VideoPlaneWrites, ::testing::ValuesIn(write_cases),
                         [](const ::testing::TestParamInfo<WriteCase>& p) { return p.param.name; });

TEST_F(VideoPlanes, ReadMode0AnswersTheSelectedPlaneAndLatchesAllFour) {
  store_planes(adapter, 10, 0x44332211);
  for (uint8_t plane = 0; plane < 4; ++plane) {
    set_graphics(adapter, GraphicsRegister::read_map_select, plane);
    // 11h, 22h, 33h and 44h for planes 0 to 3. The selected plane decides only the answer, which
    // is why the latches below are the same each time.
    EXPECT_EQ(adapter.read(ega_base + 10), 0x11 * (plane + 1));
    EXPECT_EQ(adapter.latches(), 0x44332211u);
  }
}

TEST_F(VideoPlanes, WriteMode1MovesAByteOfAllPlanesThroughTheLatches) {
  store_planes(adapter, 100, 0xDEADBEEF);
  store_planes(adapter, 200, 0x01020304);
  // Set only after both stores: in write mode 1 store_planes would copy latches and ignore its
  // bytes.
  set_graphics(adapter, GraphicsRegister::mode, 1);
  adapter.read(ega_base + 100);
  // The bytes 00h and FFh written here and below must have no effect, as the data comes from the
  // latches.
  adapter.write(ega_base + 300, 0x00);
  adapter.read(ega_base + 200);  // a later read replaces the latches
  adapter.write(ega_base + 301, 0xFF);
  // load_planes changes the mode and the latches, so it waits until both copies are done.
  EXPECT_EQ(load_planes(adapter, 300), 0xDEADBEEFu);
  EXPECT_EQ(load_planes(adapter, 301), 0x01020304u);
}

// Pixel colours of one byte, leftmost first, turned into plane bytes.
uint32_t planes_of_pixels(const std::vector<uint8_t>& colours) {
  // Takes the first eight entries without checking the length, so the caller must pass at least
  // eight.
  uint32_t planes = 0;
  for (size_t x = 0; x < 8; ++x) {
    for (int p = 0; p < 4; ++p) {
      // Bit p of a colour belongs to plane p, and pixel x is bit 7 - x of the plane's byte. Colour
      // 5 at x = 1 sets 40h in planes 0 and 2, that is 0x00400040.
      if (colours[x] & (1 << p)) planes |= (0x80u >> x) << (8 * p);
    }
  }
  return planes;
}

struct CompareCase {
  uint8_t color_compare;
  // Works the opposite way to its name: a set bit means the plane is compared, a clear bit means
  // it is ignored.
  uint8_t dont_care;
  uint8_t expected;
};

TEST_F(VideoPlanes, ReadMode1MarksPixelsMatchingColourCompareInTheCaredPlanes) {
  store_planes(adapter, 50, planes_of_pixels({0, 5, 12, 5, 15, 13, 7, 5}));
  // The leftmost pixel gives bit 7 of the answer. Colour 5 stands at x = 1, 3 and 7, hence
  // 01010001; leaving plane 3 out of the comparison adds the 13 at x = 5.
  const CompareCase cases[] = {
      {5, 0x0F, 0b01010001},  // colour 5 exactly
      {12, 0x0F, 0b00100000},
      {9, 0x0F, 0b00000000},  // no pixel has colour 9
      {5, 0x07, 0b01010101},  // intensity ignored: 5 and 13 match
      {8, 0x08, 0b00101100},  // intensity set: 12, 15, 13
      {0, 0x00, 0xFF},        // nothing cared about: every pixel matches
      {3, 0x00, 0xFF},
  };
  // Bit 3 selects read mode 1, and the write mode stays 0.
  set_graphics(adapter, GraphicsRegister::mode, 0x08);
  for (const CompareCase& c : cases) {
    set_graphics(adapter, GraphicsRegister::color_compare, c.color_compare);
    set_graphics(adapter, GraphicsRegister::color_dont_care, c.dont_care);
    EXPECT_EQ(adapter.read(ega_base + 50), c.expected) << "compare " << int(c.color_compare) << " care "
                                                       << int(c.dont_care);
  }
}

TEST_F(VideoPlanes, ReadMode1LoadsTheLatchesSoMaskedWritesKeepOtherPixels) {
  // The image put of the drawing routines: latches from a read-mode-1 read with nothing cared
  // about (which answers FFh), then a write-mode-0 byte through a partial bit mask, one plane.
  store_planes(adapter, 70, 0x0F0F0F0F);
  // Read mode 1 together with write mode 0, so the read and the write below need no mode change
  // between them.
  set_graphics(adapter, GraphicsRegister::mode, 0x08);
  set_graphics(adapter, GraphicsRegister::color_dont_care, 0);
  EXPECT_EQ(adapter.read(ega_base + 70), 0xFF);
  EXPECT_EQ(adapter.latches(), 0x0F0F0F0Fu);
  set_graphics(adapter, GraphicsRegister::bit_mask, 0xC0);
  set_map_mask(adapter, 0x08);
  adapter.write(ega_base + 70, 0xAA);
  set_map_mask(adapter, 0x0F);
  // Plane 3 is (AAh AND C0h) OR (0Fh AND 3Fh) = 8Fh. The map mask shuts the other planes off, so
  // they keep 0Fh.
  EXPECT_EQ(load_planes(adapter, 70), 0x8F0F0F0Fu);
}

TEST_F(VideoPlanes, ModeSetClearsPlanesAndRestoresRegisters) {
  store_planes(adapter, 5, 0xFFFFFFFF);
  // Write mode 2 with read mode 1. This and the registers below are all moved off their mode-set
  // values, so any one that kept its setting could spoil a plain write.
  set_graphics(adapter, GraphicsRegister::mode, 0x0A);
  set_graphics(adapter, GraphicsRegister::bit_mask, 0x01);
  set_graphics(adapter, GraphicsRegister::data_rotate, 0x1F);
  set_graphics(adapter, GraphicsRegister::enable_set_reset, 0x0F);
  set_map_mask(adapter, 0x01);
  adapter.set_mode(mode_640x200x16);
  EXPECT_EQ(load_planes(adapter, 5), 0u);
  // load_planes has just put the mode register at 0, so this write tests the others: a bit mask
  // still at 01h, a rotation of 7, set/reset still enabled or planes 1 to 3 still masked would
  // each change the result.
  adapter.write(ega_base + 5, 0x5A);
  EXPECT_EQ(load_planes(adapter, 5), 0x5A5A5A5Au);
}

TEST(VideoPlanePorts, VgaRegistersReadBackEgaRegistersAreWriteOnly) {
  VideoAdapter vga(AdapterKind::vga);
  VideoAdapter ega(AdapterKind::ega);
  // Both cards are programmed alike, so that the readback differs while the effect on memory must
  // not.
  for (VideoAdapter* adapter : {&vga, &ega}) {
    adapter->set_mode(mode_640x200x16);
    set_graphics(*adapter, GraphicsRegister::bit_mask, 0x3C);
    set_map_mask(*adapter, 0x06);
  }
  // Index 8 is the bit mask, and index 2 below is the map mask.
  vga.out(port::graphics_index, 8);
  EXPECT_EQ(vga.in(port::graphics_data), 0x3C);
  vga.out(port::sequencer_index, 2);
  EXPECT_EQ(vga.in(port::sequencer_data), 0x06);
  ega.out(port::graphics_index, 8);
  // FFh and not the 3Ch written: the register cannot be read on this card.
  EXPECT_EQ(ega.in(port::graphics_data), 0xFF);
  // Both act on the values written.
  for (VideoAdapter* adapter : {&vga, &ega}) {
    adapter->write(ega_base, 0xFF);
    set_map_mask(*adapter, 0x0F);
    // FFh through bit mask 3Ch leaves 3Ch, and map mask 6 lets it into planes 1 and 2 only.
    EXPECT_EQ(load_planes(*adapter, 0), 0x003C3C00u);
  }
}

TEST(VideoPlanePorts, OnlyEgaAndVgaHaveTheGraphicsController) {
  for (AdapterKind kind : {AdapterKind::vga, AdapterKind::ega, AdapterKind::ega_mono}) {
    // No mode is set, so which ports an adapter claims must follow from its kind alone.
    const VideoAdapter adapter(kind);
    for (uint16_t p : {port::sequencer_index, port::sequencer_data, port::graphics_index, port::graphics_data}) {
      EXPECT_TRUE(adapter.handles_port(p)) << adapter_kind_name(kind) << " port " << std::hex << p;
    }
    // 7C4h and 4CEh share their low byte with the sequencer's 3C4h and the graphics controller's
    // 3CEh, so the port must be compared in full.
    for (int p : {0x3C3, 0x3C6, 0x3C7, 0x3CD, 0x3D0, 0x3D4, 0x7C4, 0x4CE}) {
      EXPECT_FALSE(adapter.handles_port(static_cast<uint16_t>(p))) << adapter_kind_name(kind) << " port " << std::hex << p;
    }
  }
  for (AdapterKind kind : {AdapterKind::mcga, AdapterKind::cga, AdapterKind::hercules, AdapterKind::mda}) {
    VideoAdapter adapter(kind);
    EXPECT_FALSE(adapter.handles_port(port::graphics_data)) << adapter_kind_name(kind);
    EXPECT_FALSE(adapter.handles_port(port::sequencer_data)) << adapter_kind_name(kind);
  }
}

}  // namespace
}  // namespace pc
