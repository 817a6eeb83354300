// The deterministic generators, run as programs into a temporary folder: what they write must be
// byte for byte the committed file in game/data, so the shipped data always has its source.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "support/data_files.h"

namespace data_tools {
namespace {

// Runs each generator through the shell and judges it by its exit status and the files it leaves.
// Every test gets an empty folder of its own before it starts, and the folder is deleted
// afterwards even when an assertion has ended the test early. The folder's name holds the test's
// name and the process id, so tests running in parallel processes don't disturb each other.
class GeneratorRun : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::temp_directory_path() /
          ("data_generators_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Only the program is quoted here; callers quote each path in the arguments themselves. The
  // result is the raw status from std::system, so compare it with 0 only.
  static int run(const std::string& program, const std::string& arguments) {
    const std::string command = "\"" + program + "\" " + arguments + " > /dev/null 2>&1";
    return std::system(command.c_str());
  }

  std::filesystem::path dir;
};

TEST_F(GeneratorRun, RemakesTheCommittedFilesExactly) {
  struct Case {
    const char* program;
    const char* file;
  };
  const Case cases[] = {
      {MAKE_SHAPES_FILE, "shapes.qav"},
      {MAKE_ALPHA_FILE, "alpha.qav"},
      {MAKE_SAMPLE_MESSAGES, "sample.flg"},
  };
  for (const Case& c : cases) {
    const auto out = dir / c.file;
    ASSERT_EQ(run(c.program, "\"" + out.string() + "\""), 0) << c.program;
    const auto made = read_file_bytes(out);
    ASSERT_TRUE(made.has_value()) << c.file;
    const auto committed = testing::committed_file(c.file);
    // Without this, two empty files would pass as a match.
    EXPECT_FALSE(committed.empty()) << c.file;
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both files byte by byte.
    EXPECT_TRUE(*made == committed) << c.file << " differs from its generator's output: run tools/make_data.sh";
  }
}

TEST_F(GeneratorRun, PreviewsAreWrittenAsPngSheetsOfBothModes) {
  ASSERT_EQ(run(MAKE_DATA_PREVIEWS, "\"" + testing::committed_data_dir().string() + "\" \"" + dir.string() + "\""), 0);
  const std::uint8_t png_signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (const char* name : {"flags_16_colours.png", "flags_2_colours.png", "glyphs_16_colours.png", "glyphs_2_colours.png"}) {
    const auto bytes = read_file_bytes(dir / name);
    ASSERT_TRUE(bytes.has_value()) << name;
    // Also makes sure that the comparison below has eight bytes to read.
    ASSERT_GT(bytes->size(), sizeof png_signature) << name;
    EXPECT_TRUE(std::equal(std::begin(png_signature), std::end(png_signature), bytes->begin())) << name;
  }
}

// In turn: no output path, an output folder that doesn't exist, and a data folder that doesn't
// exist. SetUp never creates "missing".
TEST_F(GeneratorRun, ReportsMisuseWithAnError) {
  EXPECT_NE(run(MAKE_SHAPES_FILE, ""), 0);
  EXPECT_NE(run(MAKE_ALPHA_FILE, "\"" + (dir / "missing" / "alpha.qav").string() + "\""), 0);
  EXPECT_NE(run(MAKE_DATA_PREVIEWS, "\"" + (dir / "missing").string() + "\" \"" + dir.string() + "\""), 0);
}

}  // namespace
}  // namespace data_tools
