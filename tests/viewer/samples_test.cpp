// The committed samples in viewer/samples/ are exactly what the sample generator makes, and
// they are what the viewer expects of each kind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "samples.h"

namespace {

namespace fs = std::filesystem;

// Checks the sample files in two ways: the first test compares the names and bytes in the folder
// with what SampleFiles() returns, the second works from the files alone and checks the sizes and
// picture counts of four pairs of data and names files. Both read through ReadFile, which gives
// empty contents for a file that cannot be opened.
const fs::path SamplesDir = fs::path(SUITE_SOURCE_DIR) / "viewer" / "samples";

ps_samples::Bytes ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return ps_samples::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(Samples, TheCommittedFilesAreWhatTheGeneratorMakes) {
  std::set<std::string> made;
  for (const ps_samples::SampleFile& file : ps_samples::SampleFiles()) {
    made.insert(file.name);
    EXPECT_TRUE(ReadFile(SamplesDir / file.name) == file.bytes)
        << file.name << " differs: run the target regenerate_ps_samples";
  }
  // Comparing the two sets also catches a file in the folder that the generator does not make,
  // which the loop above cannot see.
  std::set<std::string> committed;
  for (const auto& entry : fs::directory_iterator(SamplesDir)) committed.insert(entry.path().filename().string());
  EXPECT_EQ(committed, made);
}

TEST(Samples, EachLibraryHasANameForEveryPictureAndEachKindItsLayout) {
  struct Case {
    const char* data;
    const char* names;
    size_t header;
    size_t record;
  };
  const Case cases[] = {
      {"HARBOUR.DAT", "HARBOUR.NAM", 0, 572},
      {"SEASIDE.POG", "SEASIDE.PNM", 10, 572},
      {"SKY.PNG", "SKY.PNM", 10, 572},
      {"HOME.SHP", "HOME.SDR", 0, 577},
  };
  for (const Case& c : cases) {
    const ps_samples::Bytes data = ReadFile(SamplesDir / c.data);
    const ps_samples::Bytes names = ReadFile(SamplesDir / c.names);
    ASSERT_EQ((data.size() - c.header) % c.record, 0u) << c.data;
    const size_t pictures = (data.size() - c.header) / c.record;
    EXPECT_GE(pictures, 9u) << c.data;
    EXPECT_EQ(names.size(), 16 * pictures) << c.names;
    if (c.header != 0) {
      // The count is stored low byte first: 12 pictures are the bytes 12 and 0.
      EXPECT_EQ(data[8] | (data[9] << 8), static_cast<int>(pictures)) << c.data;
    }
  }
}

}  // namespace
