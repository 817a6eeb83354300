// Whole runs of psdisplay on the headless host over the shipped samples: the snapshots of the
// selector, a library page and the next one, a font page with its prompt and the last font page
// must match the reviewed images in golden/ pixel for pixel. With SUITE_UPDATE_GOLDEN=1 in the
// environment the snapshots are written to golden/ instead (review them before committing).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <optional>
#include <string>
#include <vector>

#include "launch/launcher.h"
#include "tests/support/png_picture.h"
#include "tests/viewer/support/viewer_text.h"
#include "viewer/viewer_main.h"

namespace {

namespace fs = std::filesystem;

using viewer_app_test::SourceDir;

using test_png::Picture;

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Scenario {
  const char* name;
  const char* script;
  std::vector<std::string> snaps;
};

const Scenario Scenarios[] = {
    {"samples",
     "wait 200\n"
     "snap selector\n"
     "key down enter\n"  // HARBOUR, an old PS library of 12 pictures
     "wait 200\n"
     "snap library_page\n"
     "key pgdn\n"
     "wait 200\n"
     "snap library_paged\n"
     "key esc\n"
     "wait 200\n"
     "key up enter\n"  // BIG, a New PSfnt of two pages
     "wait 200\n"
     "snap font_page\n"
     "key enter\n"
     "wait 200\n"
     "snap font_last_page\n"
     "key enter\n"
     "wait 200\n"
     "key down down down enter\n"  // ROUND, an Old PSfnt that fits on one page
     "wait 200\n"
     "snap font_one_page\n"
     "key enter\n"
     "wait 200\n"
     "key esc\n",
     {"selector", "library_page", "library_paged", "font_page", "font_last_page", "font_one_page"}},
};

TEST(Scenario, SnapshotsOfTheSamplesMatchTheReviewedImages) {
  const bool update = std::getenv("SUITE_UPDATE_GOLDEN") != nullptr;
  for (const Scenario& scenario : Scenarios) {
    const fs::path work = fs::temp_directory_path() / ("viewer_scenario_" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work / "out");
    // The samples are copied, so that the run cannot change the committed files.
    fs::copy(SourceDir / "viewer" / "samples", work / "samples", fs::copy_options::recursive);
    std::ofstream(work / "script.txt") << scenario.script;
    host::Options options;
    options.headless = true;
    options.script_path = (work / "script.txt").string();
    options.out_dir = (work / "out").string();
    options.timeout_s = 60;
    options.program_args = {"psdisplay"};
    // Drive C: is the work folder, so that the path shown does not depend on where it lies.
    options.machine.dos.drives = {pc::DriveMapping{'C', work.string()}};
    options.machine.dos.start_dir = (work / "samples").string();
    const pc::ProgramResult result = host::headless::run(options, &psdisplay_main);
    EXPECT_EQ(result.exit_status, 0) << scenario.name;
    EXPECT_NE(ReadText(work / "out" / "trace.txt").find("exit 0"), std::string::npos);
    for (const std::string& snap : scenario.snaps) {
      const fs::path shot = work / "out" / (snap + ".png");
      const fs::path golden = SourceDir / "tests" / "viewer" / "golden" / (snap + ".png");
      if (update) {
        fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
        continue;
      }
      const std::optional<Picture> got = test_png::read_png(shot);
      const std::optional<Picture> want = test_png::read_png(golden);
      ASSERT_TRUE(got.has_value()) << shot;
      ASSERT_TRUE(want.has_value()) << golden;
      EXPECT_EQ(got->width, want->width) << snap;
      EXPECT_EQ(got->height, want->height) << snap;
      EXPECT_TRUE(*got == *want) << snap << " differs from " << golden;
    }
    fs::remove_all(work);
  }
}

}  // namespace
