// The viewer's video mode: the EGA test, the mode-5 fallback on a CGA and the palette it sets.
#include <gtest/gtest.h>

#include "tests/viewer_screen/support/viewer_machine.h"

namespace {

using viewer_test::ViewerMachine;

// Checks which video mode and colours the screen unit ends up with on each kind of display
// adapter. A test builds a machine with the adapter, runs InitScreen and SetScreenMode on it as
// the program, and then reads the mode from the adapter and the colours from a rendered frame.
// Where the unit should leave the palette alone, the expected colours come from a second machine
// on which only the BIOS mode set has run.
pc::MachineConfig WithAdapter(pc::AdapterKind kind) {
  pc::MachineConfig config;
  config.adapter = kind;
  return config;
}

std::array<uint32_t, 4> FourColours(pc::Machine& machine) {
  // The palette is taken from a rendered frame, so it holds the colours as displayed, as 0xRRGGBB
  // values.
  pc::Frame frame;
  machine.render(frame);
  return {frame.palette[0], frame.palette[1], frame.palette[2], frame.palette[3]};
}

// The colours a plain BIOS mode set leaves, for comparison.
std::array<uint32_t, 4> ColoursOfPlainModeSet(pc::AdapterKind kind, uint8_t mode) {
  ViewerMachine plain(WithAdapter(kind));
  plain.Run([mode] { pc::bios_set_video_mode(mode); });
  return FourColours(plain.machine());
}

TEST(EgaPresent, IsTrueWhereTheBiosAnswersTheEgaInformationRequest) {
  struct Case {
    pc::AdapterKind kind;
    bool ega;
  };
  // The MCGA counts as not EGA although the VGA does: the test is about the BIOS answer, not about
  // the age of the adapter.
  const Case cases[] = {{pc::AdapterKind::vga, true},
                        {pc::AdapterKind::ega, true},
                        {pc::AdapterKind::cga, false},
                        {pc::AdapterKind::mcga, false}};
  for (const Case& c : cases) {
    ViewerMachine viewer(WithAdapter(c.kind));
    viewer.Run([] { InitScreen(); });
    EXPECT_EQ(EgaPresent, c.ega) << pc::adapter_kind_name(c.kind);
  }
}

TEST(SetScreenMode, SetsMode4WithBlackCyanRedAndGreyOnEgaAndVga) {
  const uint32_t black = 0x000000, cyan = 0x00AAAA, red = 0xAA0000, grey = 0xAAAAAA;
  for (pc::AdapterKind kind : {pc::AdapterKind::vga, pc::AdapterKind::ega}) {
    ViewerMachine viewer(WithAdapter(kind));
    viewer.StartGraphics();
    EXPECT_EQ(viewer.machine().adapter().mode(), 4) << pc::adapter_kind_name(kind);
    EXPECT_EQ(FourColours(viewer.machine()), (std::array<uint32_t, 4>{black, cyan, red, grey}))
        << pc::adapter_kind_name(kind);
  }
}

TEST(SetScreenMode, PaletteFlag255LeavesTheColoursOfTheModeSet) {
  ViewerMachine viewer(WithAdapter(pc::AdapterKind::ega));
  viewer.Run([] {
    InitScreen();
    // Same mode as StartGraphics asks for, but with 255 in place of 1, so a difference in colours
    // can come only from the flag.
    SetScreenMode(4, 255);
  });
  EXPECT_EQ(viewer.machine().adapter().mode(), 4);
  EXPECT_EQ(FourColours(viewer.machine()), ColoursOfPlainModeSet(pc::AdapterKind::ega, 4));
}

TEST(SetScreenMode, FallsBackToMode5WithoutTouchingThePaletteOnACga) {
  ViewerMachine viewer(WithAdapter(pc::AdapterKind::cga));
  // StartGraphics asks for mode 4 here too; the change to mode 5 happens inside SetScreenMode.
  viewer.StartGraphics();
  EXPECT_EQ(viewer.machine().adapter().mode(), 5);
  EXPECT_EQ(FourColours(viewer.machine()), ColoursOfPlainModeSet(pc::AdapterKind::cga, 5));
}

TEST(SetScreenMode, RestoresTheTextModeAtTheEnd) {
  for (pc::AdapterKind kind : {pc::AdapterKind::vga, pc::AdapterKind::cga}) {
    ViewerMachine viewer(WithAdapter(kind));
    viewer.StartGraphics();
    // The CGA is included to show that mode 3 is set as asked there, without the fallback that
    // mode 4 gets.
    viewer.Run([] { SetScreenMode(3, 255); });
    EXPECT_EQ(viewer.machine().adapter().mode(), 3) << pc::adapter_kind_name(kind);
    EXPECT_TRUE(viewer.machine().adapter().text_mode());
  }
}

}  // namespace
