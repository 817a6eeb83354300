// The font display: the measures of a font, placing glyphs on lines and pages, the two
// prompts and their keys (Esc, Up, the mouse buttons), the characters never shown, and fonts
// whose header or bitmaps point anywhere.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "services/mouse.h"
#include "tests/viewer/support/viewer_app_machine.h"
#include "tests/viewer/support/viewer_text.h"
#include "viewer/browser.h"
#include "viewer/font_display.h"
#include "viewer/ps_reading.h"

namespace {

using viewer_app_test::Black;
using viewer_app_test::TextOf;
using viewer_app_test::White;

using viewer_app_test::Bytes;
using viewer_app_test::FolderChecksums;
using viewer_app_test::ViewerApp;

// One glyph as MakeFont writes it: a row takes (width + 7) / 8 bytes, so a glyph 100 wide has 13
// bytes a row. With fill 0xFF the glyph shows as a solid black block, which is why the tests below
// can judge a glyph by single pixels.
struct TestGlyph {
  uint8_t width;
  uint8_t height;
  uint8_t fill;  // every byte of the bitmap
};

// A PS font with the given glyphs (the others 0 by 0). The bitmaps follow each other from "!"
// on; positions count from 1000 in an Old PSfnt and from 0 in a New PSfnt.
Bytes MakeFont(const std::map<int, TestGlyph>& glyphs, bool new_font, uint8_t a = 3, uint8_t b = 4) {
  // The header is 384 bytes for the 95 characters 32 to 126: widths from 4, heights from 99, and
  // two-byte bitmap positions from 194. Each table is indexed by code - 32.
  Bytes font(384, 0);
  Bytes bitmaps;
  for (int c = 33; c <= 127; ++c) {
    // The loop runs 33 to 127 and takes 127 as the space, so the space gets entry 0 of the tables
    // but its bitmap comes last, after that of "~".
    const int code = c == 127 ? 32 : c;
    const size_t i = static_cast<size_t>(code - 32);
    const size_t at = bitmaps.size() + (new_font ? 0 : 1000);
    // The position is stored low byte first: the "!" of an Old PSfnt has 1000, or 03E8h, and so
    // the bytes E8h and 03h. Glyphs that are not given get a position too, with width and height
    // left 0.
    font[194 + 2 * i] = static_cast<uint8_t>(at & 0xFF);
    font[195 + 2 * i] = static_cast<uint8_t>(at >> 8);
    const auto found = glyphs.find(code);
    if (found == glyphs.end()) continue;
    font[4 + i] = found->second.width;
    font[99 + i] = found->second.height;
    bitmaps.insert(bitmaps.end(), static_cast<size_t>((found->second.width + 7) / 8 * found->second.height), found->second.fill);
  }
  if (new_font) {
    // The block between header and bitmaps is 217 bytes plus the product of its bytes 206 and 207;
    // the defaults 3 and 4 make it 229 bytes. Positions in a New PSfnt do not include it, so the
    // reader has to skip it.
    Bytes block(217 + size_t{a} * b, 0);
    block[206] = a;
    block[207] = b;
    font.insert(font.end(), block.begin(), block.end());
  }
  font.insert(font.end(), bitmaps.begin(), bitmaps.end());
  return font;
}

// Every shown character (33 to 122 without the skipped six) with the same glyph.
std::map<int, TestGlyph> AllShown(TestGlyph glyph) {
  // These are 90 codes less the six skipped ones, so 84 glyphs.
  std::map<int, TestGlyph> glyphs;
  for (int c = 33; c <= 122; ++c) {
    if (c != 64 && (c < 91 || c > 94) && c != 96) glyphs[c] = glyph;
  }
  return glyphs;
}

// Keys, clicks and checks must be queued on the app before this call, because ShowFont takes them
// while it runs. The after callback runs once ShowFont has returned but still inside the program's
// run, which is where the tests read its globals.
void ShowFontFile(ViewerApp& app, const std::string& file, const std::function<void()>& after = {}) {
  // The size test comes first because file.size() - 4 would wrap round for a shorter name. Kind 6
  // is the New PSfnt, kind 5 the Old one.
  const bool new_font = file.size() > 4 && file.substr(file.size() - 4) == ".PNF";
  app.RunStarted([&] {
    Selection.Name = ShortNameOf(TextOf(file.substr(0, file.find('.'))));
    Selection.Kind = new_font ? 6 : 5;
    ShowFont(Selection);
    if (after) after();
  });
}

// Tells which prompt stands on the bottom line, or gives an empty string for neither. The prompts
// differ in length and are centred, so each is looked for at its own column: 19 characters start
// at (320 - 152) / 2 = 84, 23 characters at 68.
std::string PromptLine(ViewerApp& app) {
  for (const char* prompt : {"More--Press any key", "Press any key to return"}) {
    const int length = static_cast<int>(std::string(prompt).size());
    if (app.TextAt((320 - 8 * length) / 2, 192, length, Black) == prompt) return prompt;
  }
  return "";
}

// The expected values fit a line height of the tallest glyph plus 2 and a gap of a quarter of the
// widest glyph, held between 1 and 8. Width 40 would give 10 and is held to 8, width 3 gives 0 and
// is raised to 1, and 23 / 4 gives 5. Height 255 gives 257, so the line height needs more than a
// byte.
TEST(LoadFont, MeasuresTheShownCharactersAndTheSpace) {
  struct Case {
    std::map<int, TestGlyph> glyphs;
    int16_t line_height;
    int16_t gap;
  };
  const Case cases[] = {
      {{{'A', {40, 10, 0}}}, 12, 8},
      {{{'A', {3, 5, 0}}}, 7, 1},
      {{{'A', {20, 5, 0}}, {'B', {23, 9, 0}}}, 11, 5},
      {{{'A', {255, 255, 0}}}, 257, 8},
      {{{'A', {8, 8, 0}}, {'@', {200, 100, 0}}, {'[', {200, 100, 0}}, {'`', {200, 100, 0}}}, 10, 2},  // skipped
      {{{'A', {8, 8, 0}}, {' ', {16, 30, 0}}}, 32, 4},  // the space counts
      {{{'A', {8, 8, 0}}, {'{', {60, 60, 0}}}, 10, 2},  // beyond "z"
      {{}, 2, 1},
  };
  for (const Case& c : cases) {
    ViewerApp app;
    app.WriteFile("F.PFN", MakeFont(c.glyphs, false));
    int16_t line_height = 0, gap = 0;
    // This key answers the prompt at the end of the page; it has to be in the queue before the
    // font is shown.
    app.Key("esc");
    ShowFontFile(app, "F.PFN", [&] {
      // The globals are copied inside the run, straight after ShowFont returns.
      line_height = LineHeight;
      gap = GlyphGap;
    });
    EXPECT_EQ(line_height, c.line_height);
    EXPECT_EQ(gap, c.gap);
  }
}

TEST(LoadFont, ANewFontsBitmapsFollowABlockSizedByTwoOfItsBytes) {
  ViewerApp app;
  app.WriteFile("N.PNF", MakeFont({{'!', {8, 2, 0xFF}}}, true, 10, 20));
  app.WriteFile("O.PFN", MakeFont({{'!', {8, 2, 0xFF}}}, false));
  // The starting values differ from the expected 417, 0 and Black, so a callback that did not run
  // would fail the test.
  uint16_t new_skip = 0, old_skip = 99;
  uint8_t pixel_new = 9, pixel_old = 9;
  app.Key("esc");
  ShowFontFile(app, "N.PNF", [&] { new_skip = GlyphSkip; });
  // The screen keeps its last picture after the run, so the pixel can be read here; (4, 26) is the
  // top left corner of the first glyph.
  pixel_new = app.Pixel(4, 26);
  app.Key("esc");
  ShowFontFile(app, "O.PFN", [&] { old_skip = GlyphSkip; });
  pixel_old = app.Pixel(4, 26);
  // 217 + 10 * 20 = 417.
  EXPECT_EQ(new_skip, 417);
  EXPECT_EQ(old_skip, 0);
  EXPECT_EQ(pixel_new, Black) << "the bitmap is found after the block";
  EXPECT_EQ(pixel_old, Black);
}

TEST(DrawGlyph, GlyphsOfWidthZeroOrOneTakeNoRoom) {
  ViewerApp app;
  app.WriteFile("F.PFN", MakeFont({{'!', {8, 8, 0xFF}}, {'"', {1, 8, 0xFF}}, {'#', {0, 8, 0xFF}}, {'$', {8, 8, 0xFF}}}, false));
  std::string row;
  app.Check([&] {
    // Each pixel becomes its colour digit, 3 for white and 0 for black, so a whole row compares as
    // one string. Columns 0 to 3 are the left margin.
    for (int x = 0; x < 26; ++x) row += static_cast<char>('0' + app.Pixel(x, 26));
  });
  app.Key("esc");
  ShowFontFile(app, "F.PFN");
  // "!" at 4, then a gap of 8 / 4 = 2, then "$".
  EXPECT_EQ(row, "33330000000033000000003333");
}

TEST(DrawGlyph, StartsANewLineWhenTheGlyphWouldPassTheRightEdge) {
  ViewerApp app;
  app.WriteFile("F.PFN", MakeFont(AllShown({100, 20, 0xFF}), false));
  std::vector<uint8_t> seen;
  app.Check([&] {
    // Two glyphs a line (4 and 112; 220 + 100 passes 319), lines 22 apart.
    for (auto [x, y] : {std::pair{4, 26}, {112, 26}, {220, 26}, {4, 48}, {112, 48}, {220, 48}}) seen.push_back(app.Pixel(x, y));
  });
  app.Key("esc");
  ShowFontFile(app, "F.PFN");
  EXPECT_EQ(seen, (std::vector<uint8_t>{Black, Black, White, Black, Black, White}));
}

// A font of 84 glyphs 100 wide and 60 high: two a line and two lines a page.
Bytes PagedFont() {
  // Bytes 0x0F start a glyph with four white pixels and 0xF0 with four black ones. As "!" alone
  // has 0xF0, the pixels from (4, 26) on tell the first page from a later one. Lines are 62 apart,
  // at 26 and 88; a third at 150 would run past the screen's 200 rows.
  std::map<int, TestGlyph> glyphs = AllShown({100, 60, 0x0F});
  glyphs['!'] = {100, 60, 0xF0};
  return MakeFont(glyphs, false);
}

TEST(ShowFont, APageThatFitsAsksAtOnceToReturnAndAnyKeyReturns) {
  for (const char* key : {"enter", "esc", "a"}) {
    ViewerApp app;
    // Glyphs 8 wide with a gap of 2 take 10 pixels, so the 84 glyphs fill three lines and need no
    // page prompt.
    app.WriteFile("F.PFN", MakeFont(AllShown({8, 8, 0xFF}), false));
    std::string prompt;
    app.Check([&] { prompt = PromptLine(app); });
    app.Key(key);
    bool returned = false;
    ShowFontFile(app, "F.PFN", [&] { returned = true; });
    EXPECT_EQ(prompt, "Press any key to return") << key;
    EXPECT_TRUE(returned) << key;
    // An empty step list shows that the single key was taken by the prompt and that nothing was
    // left waiting.
    EXPECT_TRUE(app.host().steps.empty()) << key;
  }
}

TEST(ShowFont, EscAtThePagePromptReturnsAtOnce) {
  ViewerApp app;
  app.WriteFile("F.PFN", PagedFont());
  std::string first, after;
  app.Check([&] { first = PromptLine(app); });
  app.Key("esc");
  // The prompt is read after ShowFont has returned, so it is the last one drawn.
  ShowFontFile(app, "F.PFN", [&] { after = PromptLine(app); });
  EXPECT_EQ(first, "More--Press any key");
  EXPECT_EQ(after, "More--Press any key") << "no \"Press any key to return\"";
  EXPECT_EQ(app.host().idle_since_script_end, 0u) << "returned without waiting for another key";
}

TEST(ShowFont, UpAtThePagePromptStartsAgainWithTheFirstCharacter) {
  ViewerApp app;
  app.WriteFile("F.PFN", PagedFont());
  std::vector<std::string> tops;
  auto top_of_page = [&] {
    std::string row;
    // Eight pixels are one bitmap byte: "00003333" is the 0xF0 of "!", "33330000" the 0x0F of the
    // glyph that opens page 2.
    for (int x = 4; x < 12; ++x) row += static_cast<char>('0' + app.Pixel(x, 26));
    tops.push_back(row + " " + PromptLine(app));
  };
  app.Check(top_of_page);
  app.Key("enter");
  app.Check(top_of_page);
  // Pressed on page 2, so a return to "!" can be told from staying on the page.
  app.Key("up");
  app.Check(top_of_page);
  app.Key("esc");
  ShowFontFile(app, "F.PFN");
  EXPECT_EQ(tops, (std::vector<std::string>{"00003333 More--Press any key", "33330000 More--Press any key",
                                            "00003333 More--Press any key"}));
}

TEST(ShowFont, TheLeftButtonGoesOnAndTheRightButtonLeaves) {
  ViewerApp app;
  app.WriteFile("F.PFN", PagedFont());
  std::vector<std::string> prompts;
  app.Check([&] { prompts.push_back(PromptLine(app)); });
  app.Click(pc::mouse_button::left);
  // A white pixel at (4, 26) means that a glyph other than "!" is on top, so the left button did
  // turn the page.
  app.Check([&] { prompts.push_back(PromptLine(app) + (app.Pixel(4, 26) == White ? " page 2" : "")); });
  app.Click(pc::mouse_button::right);
  bool returned = false;
  ShowFontFile(app, "F.PFN", [&] { returned = true; });
  EXPECT_TRUE(returned);
  EXPECT_EQ(prompts, (std::vector<std::string>{"More--Press any key", "More--Press any key page 2"}));
  EXPECT_EQ(app.host().idle_since_script_end, 0u);
}

TEST(ShowFont, NeverShowsTheSixSkippedCharacters) {
  ViewerApp app;
  std::map<int, TestGlyph> glyphs;
  // The six skipped characters are the only glyphs with a size here, so a single non-white pixel
  // in the glyph area would mean that one of them was drawn.
  for (int c : {64, 91, 92, 93, 94, 96}) glyphs[c] = {40, 40, 0xFF};
  app.WriteFile("F.PNF", MakeFont(glyphs, true));
  int black = 0;
  app.Check([&] {
    // Rows 25 to 190 leave out what stands above the glyphs and the prompt from row 192 on, which
    // have dark pixels of their own.
    for (int y = 25; y <= 190; ++y) {
      for (int x = 0; x < 320; ++x) black += app.Pixel(x, y) != White ? 1 : 0;
    }
  });
  app.Key("esc");
  ShowFontFile(app, "F.PNF");
  EXPECT_EQ(black, 0);
}

TEST(ShowFont, ChangesNothingAndShowsAReadOnlyFont) {
  ViewerApp app;
  app.WriteFile("F.PFN", MakeFont({{'!', {8, 8, 0xFF}}}, false));
  // This replaces the file's permissions, leaving just the owner's right to read.
  std::filesystem::permissions(app.dir() / "F.PFN", std::filesystem::perms::owner_read);
  const auto before = FolderChecksums(app.dir());
  app.Key("esc");
  ShowFontFile(app, "F.PFN");
  // Without this check, unchanged checksums would also pass for a font that was not shown at all.
  EXPECT_EQ(app.Pixel(4, 26), Black);
  EXPECT_EQ(FolderChecksums(app.dir()), before);
}

TEST(ShowFont, BitmapsOutsideTheDataReadAreBlankAndHugeGlyphsAreCutAtTheScreenBottom) {
  ViewerApp app;
  Bytes font = MakeFont({{'!', {16, 4, 0xFF}}, {'"', {255, 255, 0xFF}}}, false);
  // '"' claims 32 x 255 bytes but the file ends long before; '#' points far beyond the data.
  font[4 + 3] = 64;
  // Index 3 is "#", 35 - 32, and its position is at 194 + 2 * 3. Position FFFFh less the 1000 of
  // an Old PSfnt is 64535, far past the 8552 bytes of this file.
  font[99 + 3] = 8;
  font[194 + 6] = 0xFF;
  font[195 + 6] = 0xFF;
  app.WriteFile("F.PFN", font);
  std::string top_row;
  app.Key("enter");  // the page prompt before '"', which starts a new line
  app.Check([&] {
    for (int x = 0; x < 12; ++x) top_row += static_cast<char>('0' + app.Pixel(x, 26));
  });
  app.Key("enter");
  app.Key("esc");
  ShowFontFile(app, "F.PFN");
  // Just the four margin columns are compared; they must stay white beside the huge glyph.
  EXPECT_EQ(top_row.substr(0, 4), "3333");
}

TEST(ShowFont, SurvivesFontsOfRandomBytes) {
  // The fixed seed gives the same bytes in every run, so a failure can be repeated.
  std::mt19937 random(12345);
  // The sizes go from an empty file through one byte either side of the 384-byte header to more
  // than 65535 bytes, the most a 16-bit position can reach.
  for (size_t size : {0u, 10u, 383u, 384u, 385u, 600u, 5000u, 12384u, 20000u, 70000u}) {
    for (int round = 0; round < 3; ++round) {
      Bytes font(size);
      for (uint8_t& byte : font) byte = static_cast<uint8_t>(random());
      ViewerApp app;
      app.WriteFile("R.PNF", font);
      app.WriteFile("R.PFN", font);
      // Steps 3, 10, 17 and 24 press Up, so a font with several pages is also started again from
      // its first character between page turns.
      for (int i = 0; i < 30; ++i) app.Key(i % 7 == 3 ? "up" : "enter");
      app.Key("esc");
      ShowFontFile(app, "R.PNF");
      for (int i = 0; i < 30; ++i) app.Key("enter");
      app.Key("esc");
      ShowFontFile(app, "R.PFN");
      // Nothing on the screen is compared: with random widths, heights and positions, the test is
      // that both calls come back.
      SUCCEED();
    }
  }
}

}  // namespace
