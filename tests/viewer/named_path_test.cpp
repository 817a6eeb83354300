// psdisplay PATH, run as the user runs it: a file opens at once (its page equals the reviewed
// library page), also when its folder holds other libraries; a folder starts the viewer there;
// closing the file leads to the selector of its real folder, as when the viewer is started there,
// and the files are unchanged; a wrong PATH is refused. And --pc-snap-scale makes the snapshot the 4:3 picture with sharp pixels.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/png_picture.h"
#include "tests/viewer/support/viewer_text.h"

namespace {

namespace fs = std::filesystem;

using viewer_app_test::SourceDir;

using test_png::Picture;

std::string Contents(const fs::path& folder) {
  std::ostringstream all;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    all << entry.path().filename().string() << ":" << in.rdbuf() << "\n";
  }
  return all.str();
}

class NamedPath : public ::testing::Test {
 protected:
  void SetUp() override {
    // A name that fits DOS's 8.3 (at most seven digits of a process id), so that its DOS name does
    // not hang on what else is in the temporary folder and the selector's path line stays the same.
    work_ = fs::temp_directory_path() / ("p" + std::to_string(::getpid()));
    fs::remove_all(work_);
    fs::create_directories(work_ / "temp");
    fs::copy(SourceDir / "viewer" / "samples", work_ / "samples");
    std::ofstream(work_ / "script.txt") << "wait 200\nsnap opened\nkey esc\nwait 200\nsnap closed\nkey esc\n";
  }
  void TearDown() override { fs::remove_all(work_); }

  // Runs psdisplay on the headless host with the arguments; its temporary folder is our own.
  int Run(const std::string& args) {
    const std::string command = "TMPDIR='" + (work_ / "temp").string() + "' '" PSDISPLAY_PATH "' --pc-headless --pc-script='" +
                                (work_ / "script.txt").string() + "' --pc-out='" + (work_ / "out").string() + "' " +
                                args + " >'" + (work_ / "stdout.txt").string() + "' 2>'" + (work_ / "stderr.txt").string() + "'";
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

  std::string Stderr() const {
    std::ifstream in(work_ / "stderr.txt");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path work_;
};

TEST_F(NamedPath, AFileOrAFolderOfOneLibraryOpensAtOnce) {
  const std::optional<Picture> golden = test_png::read_png(SourceDir / "tests" / "viewer" / "golden" / "library_page.png");
  ASSERT_TRUE(golden.has_value());
  const std::string before = Contents(work_ / "samples");
  fs::create_directories(work_ / "one");
  fs::copy_file(work_ / "samples" / "HARBOUR.NAM", work_ / "one" / "HARBOUR.NAM");
  fs::copy_file(work_ / "samples" / "HARBOUR.DAT", work_ / "one" / "HARBOUR.DAT");
  // The data file and the names file of an old PS library in the folder of all samples, and a
  // folder that holds only that library.
  // The selector each folder shows when the viewer is started there without a file.
  const auto selector_of = [this](const fs::path& folder) {
    fs::remove_all(work_ / "out");
    EXPECT_EQ(Run("--pc-dir='" + folder.string() + "'"), 0) << Stderr();
    return test_png::read_png(work_ / "out" / "opened.png");
  };
  const std::optional<Picture> samples_selector = selector_of(work_ / "samples");
  ASSERT_TRUE(samples_selector.has_value());
  for (const fs::path& path : {work_ / "samples" / "HARBOUR.DAT", work_ / "samples" / "HARBOUR.NAM", work_ / "one"}) {
    SCOPED_TRACE(path.string());
    fs::remove_all(work_ / "out");
    ASSERT_EQ(Run("'" + path.string() + "'"), 0) << Stderr();
    const std::optional<Picture> opened = test_png::read_png(work_ / "out" / "opened.png");
    ASSERT_TRUE(opened.has_value());
    EXPECT_TRUE(*opened == *golden);
    const std::optional<Picture> closed = test_png::read_png(work_ / "out" / "closed.png");
    ASSERT_TRUE(closed.has_value());
    if (path.parent_path() == work_ / "samples") {
      EXPECT_TRUE(*closed == *samples_selector);
    }
    EXPECT_TRUE(fs::is_empty(work_ / "temp"));  // nothing made in the temporary folder
  }
  EXPECT_EQ(Contents(work_ / "samples"), before);
}

TEST_F(NamedPath, WrongPathsAreRefused) {
  for (const std::string& args : {std::string("'") + (work_ / "nothing.dat").string() + "'",
                                  std::string("'") + (work_ / "script.txt").string() + "'", std::string("a b")}) {
    SCOPED_TRACE(args);
    EXPECT_EQ(Run(args), 2);
    EXPECT_NE(Stderr().find("psdisplay: "), std::string::npos);
  }
}

TEST_F(NamedPath, SnapScaleGivesTheFourToThreePictureWithSharpPixels) {
  const std::optional<Picture> golden = test_png::read_png(SourceDir / "tests" / "viewer" / "golden" / "library_page.png");
  ASSERT_TRUE(golden.has_value());
  ASSERT_EQ(Run("--pc-snap-scale=2 '" + (work_ / "samples" / "HARBOUR.DAT").string() + "'"), 0) << Stderr();
  const std::optional<Picture> scaled = test_png::read_png(work_ / "out" / "opened.png");
  ASSERT_TRUE(scaled.has_value());
  // 320 x 200, each pixel 10 across and 12 down: 3200 x 2400, exactly 4:3.
  ASSERT_EQ(scaled->width, 3200);
  ASSERT_EQ(scaled->height, 2400);
  int differences = 0;
  for (int y = 0; y < scaled->height; ++y) {
    for (int x = 0; x < scaled->width; ++x) differences += scaled->rgb(x, y) != golden->rgb(x / 10, y / 12);
  }
  EXPECT_EQ(differences, 0);
  EXPECT_EQ(Run("--pc-snap-scale=0"), 2);
}

}  // namespace
