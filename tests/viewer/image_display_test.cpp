// The image display: the nine slots of a page with names and inverted pictures, paging with
// the keys, the beep of a key that changes nothing, and leaving with both libraries closed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/mouse.h"
#include "tests/viewer/support/viewer_app_machine.h"
#include "tests/viewer/support/viewer_text.h"
#include "viewer/browser.h"
#include "viewer/image_display.h"
#include "viewer/ps_reading.h"

namespace {

using viewer_app_test::Red;
using viewer_app_test::TextOf;

using viewer_app_test::Bytes;
using viewer_app_test::Join;
using viewer_app_test::NameRecord;
using viewer_app_test::PictureOf;
using viewer_app_test::ViewerApp;

// A new PS library SEA of `pictures` pictures (picture n made of bytes n) and `names` names P1, P2...
void WriteLibrary(ViewerApp& app, int pictures, int names) {
  // A new PS file starts with ten bytes, the last two holding the picture count, low byte first.
  // The high byte is fixed at 0 here, so pictures must stay below 256.
  Bytes data = {0, 0, 0, 1, 0, 0, 0, 0, static_cast<uint8_t>(pictures), 0};
  for (int n = 1; n <= pictures; ++n) data = Join({data, PictureOf(static_cast<uint8_t>(n))});
  Bytes name_file;
  // Names are written separately from the pictures, so a test can ask for a different number of
  // each.
  for (int n = 1; n <= names; ++n) name_file = Join({name_file, NameRecord("P" + std::to_string(n), 0)});
  app.WriteFile("SEA.POG", data);
  app.WriteFile("SEA.PNM", name_file);
}

// Top left corner of a slot's picture, with slots counted 0 to 8 along the rows. Slot 5 is column
// 2 of row 1: x = 44 + 184 = 228, y = 21 + 63 = 84. The name bar takes the 8 rows above y.
int SlotX(int slot) { return 44 + 92 * (slot % 3); }
int SlotY(int slot) { return 21 + 63 * (slot / 3); }

// Names are padded with spaces to the eleven characters of the bar; without this "P1" would not
// match.
std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// What the nine slots show: each name, or "-" for a blank slot.
std::vector<std::string> PageShown(ViewerApp& app) {
  std::vector<std::string> page;
  for (int slot = 0; slot < 9; ++slot) {
    const int x = SlotX(slot), y = SlotY(slot);
    // Looks at the first pixel of the name bar and the last pixel of the 88 by 52 picture. One
    // alone is not enough: pictures are shown inverted, so a picture made of an odd byte also ends
    // in a black pixel.
    const bool blank = app.Pixel(x, y - 8) == 0 && app.Pixel(x + 87, y + 51) == 0;
    page.push_back(blank ? "-" : Trimmed(app.TextAt(x, y - 8, 11, Red)));
  }
  return page;
}

// The page expected for pictures first to last, filled to nine slots with "-". Names(19, 20) gives
// P19, P20 and seven blanks; Names(1, 0) gives nine blanks.
std::vector<std::string> Names(int first, int last) {
  std::vector<std::string> names;
  for (int n = first; n <= last; ++n) names.push_back("P" + std::to_string(n));
  while (names.size() < 9) names.push_back("-");
  return names;
}

// One key and what must hold after it. The beeps are a running total, so a step that must stay
// silent repeats the number of the step before.
struct Step {
  const char* key;
  int first;  // the page then shows first..last and blanks
  int last;
  int beeps;  // beeps so far
};

// Queues a check of the first page, then a key and a check for each step, and lets ShowImages work
// through them. The vectors are filled during RunStarted, so they can be compared only after it.
void RunSteps(int pictures, const std::vector<Step>& steps) {
  ViewerApp app;
  WriteLibrary(app, pictures, pictures);
  std::vector<std::vector<std::string>> pages;
  std::vector<int> beeps;
  app.Check([&] { pages.push_back(PageShown(app)); });
  for (const Step& step : steps) {
    app.Key(step.key);
    app.Check([&] {
      pages.push_back(PageShown(app));
      beeps.push_back(app.TonesOf(700));
    });
  }
  // Esc has to come last: it makes ShowImages return, and with it RunStarted.
  app.Key("esc");
  app.RunStarted([] {
    Selection.Name = ShortNameOf(TextOf("SEA"));
    Selection.Kind = 2;
    ShowImages(Selection);
  });
  // An assertion that stops the test, because the loop below indexes both vectors by step and
  // would read past their ends if a check had not run.
  ASSERT_EQ(pages.size(), steps.size() + 1);
  EXPECT_EQ(pages[0], Names(1, std::min(9, pictures)));
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(pages[i + 1], Names(steps[i].first, steps[i].last)) << "after step " << i << " (" << steps[i].key << ")";
    EXPECT_EQ(beeps[i], steps[i].beeps) << "after step " << i << " (" << steps[i].key << ")";
  }
}

TEST(HandleImageKey, PagesATwentyPictureLibrary) {
  // A key beeps when the first picture shown stays the same. PgDn moves by 9, from 1 to 10 to 19;
  // the next would be 28, past picture 20, and becomes 20 - 8 = 12. PgUp goes from 12 to 3 and
  // then stops at 1. Up and Down move by a row of 3, Left and Right by 1, so Right can go from 12
  // to 13 and leave a slot blank.
  RunSteps(20, {
                   {"pgdn", 10, 18, 0},
                   {"pgdn", 19, 20, 0},  // seven blank slots
                   {"pgdn", 12, 20, 0},  // a start beyond the last picture is pulled back
                   {"pgup", 3, 11, 0},
                   {"pgup", 1, 9, 0},
                   {"end", 12, 20, 0},
                   {"end", 12, 20, 1},
                   {"home", 1, 9, 1},
                   {"left", 1, 9, 2},
                   {"pgup", 1, 9, 3},
                   {"home", 1, 9, 4},
                   {"down", 4, 12, 4},
                   {"up", 1, 9, 4},
                   {"end", 12, 20, 4},
                   {"right", 13, 20, 4},  // one blank slot
                   {"left", 12, 20, 4},
                   {"enter", 12, 20, 5},
                   {"kp3", 12, 20, 6},  // the keypad acts as the cursor keys
                   {"kp7", 1, 9, 6},
               });
}

TEST(HandleImageKey, EveryKeyButEscBeepsWhenAllPicturesAreOnThePage) {
  // Nine pictures just fill the page, four leave blanks, and none gives an empty page on which the
  // keys must still work.
  for (int pictures : {9, 4, 0}) {
    ViewerApp app;
    WriteLibrary(app, pictures, pictures);
    app.Keys({"up", "down", "left", "right", "home", "end", "pgup", "pgdn", "enter", "a"});
    app.Click(pc::mouse_button::left);
    std::vector<std::string> page;
    std::string count_line;
    // The check comes after the keys and the click, so it also shows that none of them changed the
    // page.
    app.Check([&] {
      page = PageShown(app);
      count_line = Trimmed(app.TextAt(44, 1, 15, Red));
    });
    app.Key("esc");
    app.RunStarted([] {
      Selection.Name = ShortNameOf(TextOf("SEA"));
      Selection.Kind = 2;
      ShowImages(Selection);
    });
    // Ten keys and one click.
    EXPECT_EQ(app.TonesOf(700), 11) << pictures;
    EXPECT_EQ(page, Names(1, pictures)) << pictures;
    EXPECT_EQ(count_line, "SEA:  " + std::to_string(pictures) + " images") << pictures;
  }
}

TEST(ShowImages, TheRightButtonLeavesAndBothLibrariesAreClosed) {
  ViewerApp app;
  WriteLibrary(app, 12, 12);
  // With 12 pictures PgDn moves on to picture 10, so it must not beep; the test expects no tone at
  // all.
  app.Key("pgdn");
  app.Click(pc::mouse_button::right);
  // Both start as true, so the test passes only if the callback really read the closed libraries.
  bool names_open = true, images_open = true;
  app.RunStarted([&] {
    Selection.Name = ShortNameOf(TextOf("SEA"));
    Selection.Kind = 2;
    ShowImages(Selection);
    names_open = NamesLibrary.IsOpen;
    images_open = ImageLibrary.IsOpen;
  });
  EXPECT_FALSE(names_open);
  EXPECT_FALSE(images_open);
  EXPECT_EQ(app.TonesOf(700), 0);
}

TEST(ShowImages, TheBeepIs700HzFor100Milliseconds) {
  ViewerApp app;
  WriteLibrary(app, 3, 3);
  // Three pictures fit on one page, so Down changes nothing and gives the beep.
  app.Key("down");
  app.Key("esc");
  app.RunStarted([] {
    Selection.Name = ShortNameOf(TextOf("SEA"));
    Selection.Kind = 2;
    ShowImages(Selection);
  });
  const auto& events = app.host().speaker_events;
  uint64_t on_us = 0, off_us = 0;
  for (const auto& e : events) {
    // The speaker sounds while gate and data are both set. The first such event is the start and
    // the first later one without both is the end; 0 stands for not found yet.
    if (e.state.gate && e.state.data && on_us == 0) on_us = e.at_us;
    if (on_us != 0 && !(e.state.gate && e.state.data) && off_us == 0) off_us = e.at_us;
  }
  // Checked first because with no tone both times would still be 0.
  ASSERT_EQ(app.TonesOf(700), 1);
  EXPECT_EQ(off_us - on_us, 100000u);
}

TEST(ShowImages, NamesAreCutOrFilledToElevenAndAShortNamesFileRepeatsItsLastName) {
  ViewerApp app;
  Bytes data = {0, 0, 0, 1, 0, 0, 0, 0, 4, 0};
  for (int n = 0; n < 4; ++n) data = Join({data, PictureOf(0xF0)});
  app.WriteFile("SEA.POG", data);
  // Two names for four pictures: slots 2 and 3 read past the end of the names file, and the record
  // buffer still holds "OWL".
  app.WriteFile("SEA.PNM", Join({NameRecord("A VERY LONG NAME", ' '), NameRecord("OWL", 0)}));
  std::vector<std::string> bars;
  std::vector<uint8_t> pixels;
  app.Check([&] {
    // The text is not trimmed here, since the filling up to eleven characters is what is tested.
    for (int slot = 0; slot < 4; ++slot) bars.push_back(app.TextAt(SlotX(slot), SlotY(slot) - 8, 11, Red));
    // The picture F0h bytes: set pixels black, the rest of each byte white.
    for (int x = 0; x < 9; ++x) pixels.push_back(app.Pixel(SlotX(0) + x, SlotY(0)));
  });
  app.Key("esc");
  app.RunStarted([] {
    Selection.Name = ShortNameOf(TextOf("SEA"));
    Selection.Kind = 2;
    ShowImages(Selection);
  });
  EXPECT_EQ(bars, (std::vector<std::string>{"A VERY LONG", "OWL        ", "OWL        ", "OWL        "}));
  EXPECT_EQ(pixels, (std::vector<uint8_t>{0, 0, 0, 0, 3, 3, 3, 3, 0}));
}

}  // namespace
