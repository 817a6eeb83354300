// Speech on the shipped speech file: each recording plays exactly its own bytes, for its whole
// length, and the inter-application area that carries the kit's parameters is put back; with
// voice off, without the file, or for a number that is no recording, nothing sounds or changes.
#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <vector>

#include "game/game_state.h"
#include "game/sound/speech.h"
#include "services/constants.h"
#include "services/far.h"
#include "support/game_machine.h"
#include "support/shipped_resources.h"

namespace game_test {
namespace {

constexpr uint16_t area = pc::low_memory::intra_app_area;
constexpr size_t area_bytes = 20;  // 0000:04F0 to 0000:0503

std::array<uint8_t, area_bytes> read_area() {
  std::array<uint8_t, area_bytes> bytes{};
  pc::far_read(pc::FarPtr{0, area}, bytes.data(), area_bytes);
  return bytes;
}

void fill_area(uint8_t first) {
  // Steps of 7 give twenty different bytes, so a restore that is shifted, cut short or filled with
  // one value shows up in the comparison.
  for (uint16_t i = 0; i < area_bytes; ++i) pc::pokeb(pc::FarPtr{0, static_cast<uint16_t>(area + i)}, static_cast<uint8_t>(first + 7 * i));
}

// Each byte is eight bits of 72 timer ticks at 1193182 Hz, so the 896 bytes of recording 3 last
// about 432 ms. The division rounds down, which suits a lower bound.
uint64_t playing_time_us(size_t bytes) { return bytes * 8 * 72 * 1000000 / 1193182; }

TEST(SpeechLengths, DescribeTheShippedRecordings) {
  EXPECT_EQ(speech_lengths[0], 0);
  EXPECT_EQ(speech_lengths[29], 0);
  EXPECT_EQ(speech_lengths[1], 5887);
  EXPECT_EQ(speech_lengths[2], 3456);
  EXPECT_EQ(speech_lengths[3], 896);    // A
  EXPECT_EQ(speech_lengths[21], 1599);  // S
  EXPECT_EQ(speech_lengths[28], 1022);  // Z
  // accumulate adds in the type of its starting value, hence the explicit uint32_t. A sum equal to
  // the file's size means the recordings leave no bytes over.
  const uint32_t total = std::accumulate(speech_lengths.begin(), speech_lengths.end(), uint32_t{0});
  EXPECT_EQ(total, shipped_file("qav.sez").size());
}

struct RecordingCase {
  int16_t n;
  uint32_t offset;
  uint16_t length;
};

TEST(Speak, PlaysExactlyTheBytesOfTheRecordingAndRestoresTheArea) {
  const std::vector<uint8_t> file = shipped_file("qav.sez");
  // Stops the test here on a file of another size, because the slices taken below would otherwise
  // run past its end.
  ASSERT_EQ(file.size(), 36147u);
  // Each offset is the sum of the lengths before it, written out here rather than taken from
  // speech_lengths, so that an error in that table cannot hide itself.
  const RecordingCase cases[] = {
      {1, 0, 5887},
      {2, 5887, 3456},
      {3, 5887 + 3456, 896},       // A: right after the first two
      {4, 5887 + 3456 + 896, 1023},
      {19, 24952, 1280},           // Q
      {28, 36147 - 1022, 1022},    // Z: the last bytes of the recordings
  };
  GameMachine game;
  game.run([&] {
    load_shipped_resources();
    for (const RecordingCase& c : cases) {
      SCOPED_TRACE(testing::Message() << "recording " << c.n);
      // The pattern differs for each recording, 0x32 for the first and 0x34 for the third, so
      // bytes left from an earlier case cannot pass as restored.
      fill_area(static_cast<uint8_t>(0x31 + c.n));
      const std::array<uint8_t, area_bytes> before = read_area();
      game.host.played.clear();
      const uint64_t start_us = game.host.now_us();

      speak(c.n);

      // An assertion rather than an expectation, since played[0] is read next.
      ASSERT_EQ(game.host.played.size(), 1u);
      const std::vector<uint8_t> expected(file.begin() + c.offset, file.begin() + c.offset + c.length);
      EXPECT_EQ(game.host.played[0].samples, expected);
      EXPECT_GE(game.host.now_us() - start_us, playing_time_us(c.length));
      EXPECT_EQ(read_area(), before);
    }
  });
}

struct SilentCase {
  const char* name;
  uint8_t voice;
  uint8_t loaded;
  int16_t n;
};

TEST(Speak, IsSilentAndChangesNothingWhenItMustNotPlay) {
  const SilentCase cases[] = {
      {"voice off", 0, 1, 3},
      {"no speech file", 1, 0, 3},
      {"both off", 0, 0, 1},
      {"recording 0", 1, 1, 0},
      {"recording 29", 1, 1, 29},
      {"negative recording", 1, 1, -1},
  };
  GameMachine game;
  game.run([&] {
    load_shipped_resources();
    // Taken once before the loop, so a change made by one case also fails those after it.
    std::vector<uint8_t> staging_before(8000);
    pc::far_read(sound_buffer, staging_before.data(), 8000);
    for (const SilentCase& c : cases) {
      SCOPED_TRACE(c.name);
      voice_on = c.voice;
      // The speech data stays in memory in each case; only the flag says that there is none.
      speech_loaded = c.loaded;
      fill_area(0x5A);
      const std::array<uint8_t, area_bytes> before = read_area();
      const uint64_t start_us = game.host.now_us();
      speak(c.n);
      EXPECT_TRUE(game.host.played.empty());
      // The host's clock must not move at all, so speak has to return without waiting.
      EXPECT_EQ(game.host.now_us(), start_us);
      EXPECT_EQ(read_area(), before);
      std::vector<uint8_t> staging(8000);
      pc::far_read(sound_buffer, staging.data(), 8000);
      EXPECT_EQ(staging, staging_before);
    }
  });
}

TEST(Speak, NeedsAStagingBufferAtOffsetZero) {
  GameMachine game;
  game.run([&] {
    load_shipped_resources();
    // Voice and speech are left as loading set them, so the buffer's offset is the only reason for
    // silence here.
    sound_buffer.off = 8;
    speak(3);
    EXPECT_TRUE(game.host.played.empty());
    sound_buffer = pc::FarPtr{};
    speak(3);
    EXPECT_TRUE(game.host.played.empty());
  });
}

}  // namespace
}  // namespace game_test
