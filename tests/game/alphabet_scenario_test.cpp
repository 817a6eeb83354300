// Whole screens of the shipped pictures and glyphs, compared with reviewed golden images in both
// graphics modes: the alphabet as one flag word, every large-letter glyph and the eight tints,
// and the letter card of the longest meaning.
//
// Each run writes its snapshots to <build>/tests/game/snapshots/. After a deliberate change, look
// at them and run with SUITE_UPDATE_GOLDEN=1 to make them the new golden images.
//
// The comparison needs the headless PNG writer and libpng: the build links them into game_tests
// and defines GAME_TESTS_WITH_PNG. Without them the scenario reports itself skipped.
#include <gtest/gtest.h>

#ifndef GAME_TESTS_WITH_PNG

TEST(AlphabetScenario, NeedsThePngWriterLinked) {
  GTEST_SKIP() << "game_tests is built without host_headless and libpng (GAME_TESTS_WITH_PNG)";
}

#else

#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/graphics/flag_shapes.h"
#include "game/graphics/large_letters.h"
#include "game/graphics/video_setup.h"
#include "game/modes/letter_card.h"
#include "game/shell/game_state.h"
#include "host/headless/png_writer.h"
#include "support/game_machine.h"
#include "support/shipped_resources.h"

namespace game_test {
namespace {

namespace fs = std::filesystem;

struct Rgb {
  std::vector<uint8_t> bytes;  // three per pixel, row by row
  uint32_t width = 0;
  uint32_t height = 0;
};

std::optional<Rgb> read_png(const fs::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return std::nullopt;
  image.format = PNG_FORMAT_RGB;
  Rgb rgb;
  rgb.width = image.width;
  rgb.height = image.height;
  rgb.bytes.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgb.bytes.data(), 0, nullptr) == 0) return std::nullopt;
  return rgb;
}

// The pixels where the frame differs from the golden picture, as "(x,y)" texts, at most 8.
std::vector<std::string> differences_from(const pc::Frame& frame, const Rgb& golden) {
  std::vector<std::string> out;
  if (golden.width != frame.width || golden.height != frame.height) return {"size"};
  for (int y = 0; y < frame.height && out.size() < 8; ++y) {
    for (int x = 0; x < frame.width && out.size() < 8; ++x) {
      const size_t at = (static_cast<size_t>(y) * frame.width + static_cast<size_t>(x)) * 3;
      const uint32_t rgb = frame.rgb_at(x, y);
      const uint32_t expected = static_cast<uint32_t>(golden.bytes[at]) << 16 | static_cast<uint32_t>(golden.bytes[at + 1]) << 8 | golden.bytes[at + 2];
      if (rgb != expected) out.push_back("(" + std::to_string(x) + "," + std::to_string(y) + ")");
    }
  }
  return out;
}

void expect_matches_golden(const pc::Frame& frame, const std::string& name) {
  const fs::path snapshots = fs::path(SUITE_BINARY_DIR) / "tests" / "game" / "snapshots";
  const fs::path golden_dir = fs::path(SUITE_SOURCE_DIR) / "tests" / "game" / "golden";
  fs::create_directories(snapshots);
  ASSERT_TRUE(host::write_png(frame, (snapshots / (name + ".png")).string()));
  const char* update = std::getenv("SUITE_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    ASSERT_TRUE(host::write_png(frame, (golden_dir / (name + ".png")).string()));
  }
  const std::optional<Rgb> golden = read_png(golden_dir / (name + ".png"));
  ASSERT_TRUE(golden.has_value()) << "no golden image " << name << ".png";
  EXPECT_EQ(differences_from(frame, *golden), std::vector<std::string>{}) << name << ": see " << (snapshots / (name + ".png"));
}

// The alphabet as one flag word in three rows; below it every glyph of the alpha data in white
// on two lines, and a word in each of the eight tints.
void draw_alphabet_screen() {
  flags_x = 20;
  flags_y = 4;
  draw_flag_word("ABCDEFGHIJKLMNOPQRSTUVWXYZ");

  std::string glyphs;
  for (int c = 32; c <= 91; ++c) glyphs.push_back(static_cast<char>(c));
  cursor_x = 10;
  cursor_y = 106;
  print_large(glyphs.data(), color_white);

  for (int16_t tint = 0; tint < 8; ++tint) {
    char word[] = "FLAG";
    cursor_x = static_cast<int16_t>(10 + 78 * tint);
    cursor_y = 150;
    print_large(word, tint);
  }
}

// The card of Q, whose meaning is the longest.
void draw_card_screen() {
  show_card_flag('Q' - 'A');
  reveal_card('Q' - 'A', color_light_green);
}

struct Scenario {
  const char* name;
  pc::AdapterKind adapter;
  void (*draw)();
};

const Scenario scenarios[] = {
    {"alphabet_sixteen_colours", pc::AdapterKind::vga, draw_alphabet_screen},
    {"alphabet_two_colours", pc::AdapterKind::cga, draw_alphabet_screen},
    {"card_sixteen_colours", pc::AdapterKind::vga, draw_card_screen},
    {"card_two_colours", pc::AdapterKind::cga, draw_card_screen},
};

void PrintTo(const Scenario& scenario, std::ostream* os) { *os << scenario.name; }

class AlphabetScenario : public testing::TestWithParam<Scenario> {};

TEST_P(AlphabetScenario, LooksAsReviewed) {
  GameMachine game({GetParam().adapter, true});
  game.run([&] {
    adapter_code = setup_video();
    load_shipped_resources();
    large_margin = 10;
    GetParam().draw();
  });
  expect_matches_golden(game.frame(), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(ShippedData, AlphabetScenario, testing::ValuesIn(scenarios),
                         [](const testing::TestParamInfo<Scenario>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace game_test

#endif  // GAME_TESTS_WITH_PNG
