// The drive test: which letters DOS accepts, and that the current drive is left as it was.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/viewer_screen/support/viewer_machine.h"

namespace {

using viewer_test::ViewerMachine;

class DriveExistsTest : public ::testing::Test {
 protected:
  static pc::MachineConfig Config() {
    // Drives C: and D: only; the program starts on C:.
    const std::filesystem::path root = std::filesystem::path(SUITE_BINARY_DIR) / "viewer_drives";
    std::filesystem::create_directories(root / "c");
    std::filesystem::create_directories(root / "d");
    pc::MachineConfig config;
    config.dos.drives = {{'C', (root / "c").string()}, {'D', (root / "d").string()}};
    config.dos.start_dir = (root / "c").string();
    return config;
  }
  ViewerMachine viewer{Config()};
};

TEST_F(DriveExistsTest, AcceptsTheMappedDrivesInEitherCase) {
  struct Case {
    char letter;
    bool exists;
  };
  const Case cases[] = {{'C', true}, {'c', true}, {'D', true}, {'d', true}, {'Z', false}, {'z', false}};
  for (const Case& c : cases) {
    bool exists = !c.exists;
    uint8_t drive_after = 0xFF;
    viewer.Run([&] {
      exists = DriveExists(c.letter);
      drive_after = pc::dos_get_drive();
    });
    EXPECT_EQ(exists, c.exists) << c.letter;
    EXPECT_EQ(drive_after, 2) << c.letter;  // still C:
  }
}

TEST_F(DriveExistsTest, ALetterPastTheLastDriveIsRefusedAndTheCurrentDriveStays) {
  // Start from D: so that a wrongly kept selection would show.
  bool exists = true;
  uint8_t drive_after = 0xFF;
  uint8_t drives = 0;
  viewer.Run([&] {
    drives = pc::dos_select_drive(3);
    const char past_the_last = static_cast<char>('A' + drives);
    exists = DriveExists(past_the_last);
    drive_after = pc::dos_get_drive();
  });
  EXPECT_FALSE(exists);
  EXPECT_EQ(drive_after, 3);
}

}  // namespace
