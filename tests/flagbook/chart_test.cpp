// The chart as a learner prints it: its text, read back by pdftotext, holds every code word and
// meaning the game shows, and its flags, rasterised by pdftoppm, are the game's own card flags
// pixel for pixel, in sixteen colours and (with --mono) as the two-colour screen shows them.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "flagbook/chart.h"
#include "flagbook/flag_pictures.h"
#include "game/modes/flag_alphabet.h"
#include "support/run_command.h"
#include "tests/support/png_picture.h"

namespace flagbook_test {
namespace {

namespace fs = std::filesystem;
using flagbook::Paper;

// The card's flag box: Type mode draws the flag of the letter typed with its corner here.
constexpr int card_flag_x = 290;
constexpr int card_flag_y = 70;
constexpr int rendered_dpi = 720;
constexpr double device_px_per_pt = rendered_dpi / 72.0;

// Every letter typed in Type mode, its card snapped as card_A ... card_Z.
std::string type_every_letter_script() {
  std::string script = "wait 4000\nkey space\nwait 1500\nkey f4\nwait 300\nkey down\nwait 300\nkey enter\nwait 800\n";
  for (char c = 'a'; c <= 'z'; ++c) {
    script += std::string("key ") + c + "\nwait 600\nsnap card_" + static_cast<char>(c - 32) + "\n";
  }
  return script + "key esc\nwait 300\nkey y\n";
}

// The game's card of each letter, from a headless run of the game on the given adapter.
std::vector<test_png::Picture> game_cards(const TempFolder& folder, const std::string& adapter) {
  std::ofstream(folder.path() / "type.txt") << type_every_letter_script();
  const Outcome o = run_in(folder.path(), "'" + hoistel_program().string() + "' --pc-headless --pc-adapter=" + adapter +
                                              " --pc-script=type.txt --pc-out=cards s");
  EXPECT_EQ(o.status, 0) << o.err;
  std::vector<test_png::Picture> cards;
  for (char c = 'A'; c <= 'Z'; ++c) {
    const fs::path card = folder.path() / "cards" / (std::string("card_") + c + ".png");
    cards.push_back(test_png::read_png(card).value_or(test_png::Picture{}));
  }
  return cards;
}

// Rasterises the area of letter n's flag on the chart and compares the middle of each of its
// screen pixels with the card; returns the number of pixels that differ.
int differing_pixels(const fs::path& pdf, const Paper& paper, int n, const test_png::Picture& card, int width_px,
                     const fs::path& work) {
  const flagbook::FlagPlace place = flagbook::chart_flag_place(paper, n);
  const int x0 = static_cast<int>(std::floor(place.x_pt * device_px_per_pt));
  const int y0 = static_cast<int>(std::floor(place.y_pt * device_px_per_pt));
  const int size = static_cast<int>(std::ceil(place.height_pt * device_px_per_pt)) + 4;
  const std::string crop = "pdftoppm -png -singlefile -aa no -aaVector no -r " + std::to_string(rendered_dpi) +
                           " -x " + std::to_string(x0) + " -y " + std::to_string(y0) + " -W " + std::to_string(size) +
                           " -H " + std::to_string(size) + " '" + pdf.string() + "' flag";
  const Outcome o = run_in(work, crop);
  EXPECT_EQ(o.status, 0) << o.err;
  const test_png::Picture area = test_png::read_png(work / "flag.png").value_or(test_png::Picture{});
  if (area.width == 0 || card.width == 0) return -1;
  constexpr int flag_rows = 30;   // a flag picture's height in screen pixels
  const double pixel_h = place.height_pt / flag_rows;
  const double pixel_w = pixel_h * flagbook::screen_pixel_width / flagbook::screen_pixel_height;
  int differ = 0;
  int compared = 0;
  for (int py = 0; py < flag_rows; ++py) {
    for (int px = 0; px < width_px; ++px) {
      const double x_pt = place.x_pt + (px + 0.5) * pixel_w;
      const int dx = static_cast<int>(x_pt * device_px_per_pt) - x0;
      const int dy = static_cast<int>((place.y_pt + (py + 0.5) * pixel_h) * device_px_per_pt) - y0;
      if (dx >= area.width || dy >= area.height) continue;
      ++compared;
      if (area.argb(dx, dy) != card.argb(card_flag_x + px, card_flag_y + py)) ++differ;
    }
  }
  EXPECT_EQ(compared, width_px * flag_rows) << "letter " << static_cast<char>('A' + n);
  return differ;
}

TEST(Chart, ItsTextHoldsEveryLetterCodeWordAndMeaning) {
  TempFolder folder("flagbook_chart_text");
  for (const char* paper : {"a4", "letter"}) {
    const std::string pdf = std::string("chart-") + paper + ".pdf";
    const Outcome o = run_in(folder.path(), "'" + flagbook_program().string() + "' --paper=" + paper + " chart " + pdf);
    ASSERT_EQ(o.status, 0) << o.err;
    ASSERT_EQ(run_in(folder.path(), "pdftotext -layout " + pdf + " chart.txt").status, 0);
    const std::string text = read_text(folder.path() / "chart.txt");
    for (int n = 0; n < letter_count; ++n) {
      // The letter and its code word, however pdftotext spaces them.
      const std::string name = std::string(1, static_cast<char>('A' + n)) + " +" + flag_names[static_cast<size_t>(n)];
      EXPECT_TRUE(std::regex_search(text, std::regex("(^|\\s)" + name + "(\\s|$)"))) << paper << ": " << name;
      EXPECT_NE(text.find(flag_meanings[static_cast<size_t>(n)]), std::string::npos)
          << paper << ": " << flag_meanings[static_cast<size_t>(n)];
    }
    const Outcome info = run_in(folder.path(), "pdfinfo " + pdf);
    EXPECT_TRUE(std::regex_search(info.out, std::regex("Pages: +1\\n"))) << info.out;
    EXPECT_NE(info.out.find(std::string(paper) == "a4" ? "595.28 x 841.89" : "612 x 792"), std::string::npos) << info.out;
  }
}

TEST(Chart, ItsFlagsAreTheGamesCardFlags) {
  TempFolder folder("flagbook_chart_flags");
  struct Case {
    const char* adapter;
    const char* options;
  };
  std::string error;
  const auto shapes = flagbook::read_shapes_file(fs::path(SUITE_SOURCE_DIR) / "game/data/shapes.qav", error);
  ASSERT_TRUE(shapes.has_value()) << error;
  for (const Case c : {Case{"vga", ""}, Case{"cga", "--mono "}}) {
    const std::vector<test_png::Picture> cards = game_cards(folder, c.adapter);
    const Outcome o = run_in(folder.path(), "'" + flagbook_program().string() + "' " + c.options + "chart chart.pdf --force");
    ASSERT_EQ(o.status, 0) << o.err;
    for (int n = 0; n < letter_count; ++n) {
      // How wide the picture is: its last-byte mask in the shapes file.
      const std::optional<flagbook::FlagPicture> picture = flagbook::letter_flag(*shapes, n, flagbook::ScreenColours::sixteen);
      ASSERT_TRUE(picture.has_value());
      EXPECT_GE(picture->width_px, 57);
      EXPECT_EQ(differing_pixels(folder.path() / "chart.pdf", flagbook::a4_paper, n, cards[static_cast<size_t>(n)],
                                 picture->width_px, folder.path()),
                0)
          << c.adapter << ": the flag of " << static_cast<char>('A' + n);
    }
  }
}

}  // namespace
}  // namespace flagbook_test
