// Checks the shipped speech file "qav.sez": it holds the 28 recordings at their lengths, and every
// recording begins and ends without a jump of the speaker's mean level and actually says something.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

namespace {

// Lengths in bytes of recordings 1 to 28, as the game's length table gives them.
constexpr std::array<std::size_t, 28> recording_lengths = {
    5887, 3456, 896, 1023, 1278, 639, 768, 1152, 768, 1150, 1024, 768, 896, 1152,
    1152, 1280, 895, 768, 1280, 1280, 1599, 640, 766, 640, 1408, 1280, 1280, 1022};

constexpr std::size_t window_bytes = 4;          // 32 samples, about 2 ms: the mean level of the cone
constexpr std::size_t edge_bytes = 40;           // about 19 ms at each end of a recording
constexpr double rest_level = 0.0;               // data bit 0: the speaker at rest
constexpr double idle_level = 0.5;               // the balanced 0101 pattern
constexpr double level_tolerance = 0.125;
constexpr double largest_level_step = 0.2;       // between neighbouring windows near the ends
constexpr double least_spoken_fraction = 0.2;    // of the bytes between the edges that are not idle

std::vector<uint8_t> read_speech_file() {
  std::ifstream in(std::string(SUITE_SOURCE_DIR) + "/game/data/qav.sez", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Fraction of 1 bits in each window of window_bytes bytes.
std::vector<double> window_levels(const uint8_t* bytes, std::size_t count) {
  std::vector<double> levels;
  for (std::size_t start = 0; start + window_bytes <= count; start += window_bytes) {
    int ones = 0;
    for (std::size_t i = start; i < start + window_bytes; ++i) ones += std::popcount(bytes[i]);
    levels.push_back(static_cast<double>(ones) / static_cast<double>(window_bytes * 8));
  }
  return levels;
}

bool is_quiet_level(double level) {
  return std::abs(level - rest_level) <= level_tolerance || std::abs(level - idle_level) <= level_tolerance;
}

// The first and last windows sit at rest or at the idle level, and near the ends the mean level
// only moves gradually: no step that the speaker would play as a click.
::testing::AssertionResult ends_quietly(const uint8_t* bytes, std::size_t count) {
  const std::vector<double> levels = window_levels(bytes, count);
  const std::size_t edge_windows = edge_bytes / window_bytes;
  if (levels.size() < 2 * edge_windows) return ::testing::AssertionFailure() << "recording too short";
  if (!is_quiet_level(levels.front())) return ::testing::AssertionFailure() << "starts at level " << levels.front();
  if (!is_quiet_level(levels.back())) return ::testing::AssertionFailure() << "ends at level " << levels.back();
  for (std::size_t i = 1; i < levels.size(); ++i) {
    // Both windows of the pair lie within an edge.
    const bool near_an_end = i < edge_windows || i - 1 >= levels.size() - edge_windows;
    const double step = std::abs(levels[i] - levels[i - 1]);
    if (near_an_end && step > largest_level_step) {
      return ::testing::AssertionFailure() << "level steps by " << step << " at byte " << i * window_bytes;
    }
  }
  return ::testing::AssertionSuccess();
}

// Between its edges a spoken recording is mostly something other than the idle pattern or rest.
double spoken_fraction(const uint8_t* bytes, std::size_t count) {
  if (count <= 2 * edge_bytes) return 0.0;
  std::size_t spoken = 0;
  for (std::size_t i = edge_bytes; i < count - edge_bytes; ++i) {
    if (bytes[i] != 0x55 && bytes[i] != 0xAA && bytes[i] != 0x00) ++spoken;
  }
  return static_cast<double>(spoken) / static_cast<double>(count - 2 * edge_bytes);
}

TEST(SpeechFile, HoldsEveryRecordingAtItsLength) {
  const std::vector<uint8_t> file = read_speech_file();
  const std::size_t needed = std::accumulate(recording_lengths.begin(), recording_lengths.end(), std::size_t{0});
  EXPECT_EQ(needed, 36147u);
  EXPECT_GE(file.size(), needed);
}

TEST(SpeechFile, EveryRecordingEndsQuietlyAndSpeaks) {
  const std::vector<uint8_t> file = read_speech_file();
  std::size_t offset = 0;
  for (std::size_t n = 0; n < recording_lengths.size(); ++n) {
    const std::size_t length = recording_lengths[n];
    ASSERT_LE(offset + length, file.size()) << "recording " << n + 1;
    EXPECT_TRUE(ends_quietly(file.data() + offset, length)) << "recording " << n + 1;
    EXPECT_GE(spoken_fraction(file.data() + offset, length), least_spoken_fraction) << "recording " << n + 1;
    offset += length;
  }
}

// The checks themselves, on made-up recordings of 640 bytes: each shows the fault it must catch.
TEST(SpeechFileChecks, CatchStepsAndSilence) {
  constexpr std::size_t length = 640;
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    bool quiet_ends;
    bool speaks;
  };
  auto spoken = [] {
    // A pattern whose mean swings slowly around the idle level, as speech does.
    std::vector<uint8_t> bytes(length);
    for (std::size_t i = 0; i < length; ++i) {
      const int ones = 4 + static_cast<int>(std::lround(3.0 * std::sin(static_cast<double>(i) * 0.3)));
      bytes[i] = static_cast<uint8_t>((1u << ones) - 1u);
    }
    return bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"idle pattern only", std::vector<uint8_t>(length, 0x55), true, false});
  cases.push_back({"rest only", std::vector<uint8_t>(length, 0x00), true, false});
  {
    auto bytes = spoken();
    for (std::size_t i = 0; i < edge_bytes; ++i) bytes[i] = bytes[length - 1 - i] = 0x55;
    cases.push_back({"speech between idle ends", bytes, true, true});
  }
  {
    auto bytes = spoken();
    for (std::size_t i = 0; i < edge_bytes; ++i) bytes[i] = bytes[length - 1 - i] = 0x55;
    for (std::size_t i = 0; i < 8; ++i) bytes[i] = 0xFF;
    cases.push_back({"starts with the cone held out", bytes, false, true});
  }
  {
    auto bytes = spoken();
    for (std::size_t i = 0; i < edge_bytes; ++i) bytes[length - 1 - i] = 0x55;
    for (std::size_t i = 0; i < edge_bytes / 2; ++i) bytes[i] = 0x00;
    for (std::size_t i = edge_bytes / 2; i < edge_bytes; ++i) bytes[i] = 0x55;
    cases.push_back({"jumps from rest to idle", bytes, false, true});
  }
  {
    auto bytes = spoken();
    for (std::size_t i = 0; i < edge_bytes; ++i) bytes[i] = 0x55;
    cases.push_back({"cut off in the middle of a sound", bytes, false, true});
  }
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<bool>(ends_quietly(c.bytes.data(), c.bytes.size())), c.quiet_ends) << c.what;
    EXPECT_EQ(spoken_fraction(c.bytes.data(), c.bytes.size()) >= least_spoken_fraction, c.speaks) << c.what;
  }
}

}  // namespace
