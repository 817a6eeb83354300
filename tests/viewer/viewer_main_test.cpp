// Whole runs of the viewer: opening a lone file at once, coming back to the selector with the
// same entry highlighted, ending with Esc or a file named END in text mode with status 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/constants.h"
#include "tests/viewer/support/viewer_app_machine.h"
#include "tests/viewer/support/viewer_text.h"
#include "viewer/browser.h"

namespace {

using viewer_app_test::Bytes;
using viewer_app_test::Join;
using viewer_app_test::NameRecord;
using viewer_app_test::PictureOf;
using viewer_app_test::ViewerApp;

using viewer_app_test::Red;

// Which screen is up: the selector by its heading, the image display by its top bar, the
// font display by its title.
std::string ScreenShown(ViewerApp& app) {
  if (app.TextAt(72, 15, 22, Red) == "Select File to Display") return "selector";
  if (app.TextAt(56, 3, 26, 3) == "Cobaltan's PS Font Display") return "font";
  if (app.Pixel(43, 0) == Red && app.Pixel(317, 9) == Red) return "images";
  return "?";
}

uint8_t VideoMode(ViewerApp& app) { return app.machine().memory().read8(pc::low_memory::video_mode); }

Bytes Library(int pictures) {
  Bytes data = {0, 0, 0, 1, 0, 0, 0, 0, static_cast<uint8_t>(pictures), 0};
  for (int n = 0; n < pictures; ++n) data = Join({data, PictureOf(static_cast<uint8_t>(n))});
  return data;
}

TEST(Psdisplay, OpensALoneFileAtOnceAndOnlyOnTheFirstPass) {
  ViewerApp app;
  app.WriteFile("SEA.POG", Library(3));
  app.WriteFile("SEA.PNM", NameRecord("WHALE", 0));
  std::vector<std::string> screens;
  auto look = [&] { screens.push_back(ScreenShown(app)); };
  app.Key("a");  // a key that changes nothing, so that the first look is on the open library
  app.Check(look);
  app.Key("esc");
  app.Check(look);
  app.Key("enter");
  app.Check(look);
  app.Key("esc");
  app.Check(look);
  app.Key("esc");
  const pc::ProgramResult result = app.RunViewer();
  EXPECT_EQ(screens, (std::vector<std::string>{"images", "selector", "images", "selector"}));
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(VideoMode(app), 3);
  EXPECT_EQ(app.host().idle_since_script_end, 0u);
}

// A PC with a text-only adapter: a sentence on the text screen it started on, the mode left as
// it was, no key awaited, and status 0.
TEST(Psdisplay, ATextOnlyAdapterGetsASentenceAndEndsAtOnce) {
  for (pc::AdapterKind kind : {pc::AdapterKind::mda, pc::AdapterKind::hercules}) {
    viewer_app_test::MachineOptions options;
    options.adapter = kind;
    ViewerApp app(options);
    app.WriteFile("SEA.POG", Library(3));
    app.WriteFile("SEA.PNM", NameRecord("WHALE", 0));
    app.host().armed = false;  // any key would show that the viewer waits
    const pc::ProgramResult result = app.RunViewer();
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.text_output,
              "     Sorry, but you must have a standard graphics card to view PS pictures.\n");
    EXPECT_EQ(VideoMode(app), 7);
  }
}

TEST(Psdisplay, ComesBackToTheSelectorWithTheSameEntryHighlighted) {
  ViewerApp app;
  for (const char* name : {"A.PFN", "B.PFN", "C.PFN"}) app.WriteFile(name, Bytes(400, 0));
  std::vector<std::string> seen;
  app.Keys({"down", "enter"});
  app.Check([&] { seen.push_back(ScreenShown(app)); });
  app.Key("enter");  // "Press any key to return"
  app.Check([&] { seen.push_back(ScreenShown(app) + " row " + std::to_string(FileRow)); });
  app.Key("esc");
  const pc::ProgramResult result = app.RunViewer();
  EXPECT_EQ(seen, (std::vector<std::string>{"font", "selector row 2"}));
  EXPECT_EQ(result.exit_status, 0);
}

TEST(Psdisplay, EndsWithEscFromEitherColumnOrWithAFileNamedEnd) {
  struct Case {
    std::vector<const char*> keys;
  };
  const Case cases[] = {{{"esc"}}, {{"left", "esc"}}, {{"down", "enter"}}};
  for (const Case& c : cases) {
    ViewerApp app;
    app.WriteFile("BIRDS.POG", Library(1));
    app.WriteFile("END.POG", Library(1));
    for (const char* key : c.keys) app.Key(key);
    const pc::ProgramResult result = app.RunViewer();
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(VideoMode(app), 3);
    EXPECT_EQ(app.host().idle_since_script_end, 0u) << "ended by the script's own keys";
  }
}

TEST(Psdisplay, ADirectoryWithoutFilesShowsTheSelector) {
  ViewerApp app;
  std::string screen;
  app.Key("a");
  app.Check([&] { screen = ScreenShown(app); });
  app.Key("esc");
  EXPECT_EQ(app.RunViewer().exit_status, 0);
  EXPECT_EQ(screen, "selector");
}

TEST(Psdisplay, EndsQuietlyWithoutFarMemoryForItsImages) {
  ViewerApp app({.mouse = false, .memory_kb = 160, .more_drives = {}, .start_dir = {}});  // the arena is empty
  app.WriteFile("SEA.POG", Library(3));
  const pc::ProgramResult result = app.RunViewer();
  EXPECT_EQ(result.exit_status, 0);
}

TEST(Psdisplay, ShowsEveryKindWithTooLittleMemoryForItsBuffers) {
  // The viewer's images fit, the library and font buffers do not: the screens come up empty.
  ViewerApp app({.mouse = false, .memory_kb = 162, .more_drives = {}, .start_dir = {}});
  app.WriteFile("SEA.POG", Library(12));
  app.WriteFile("BIG.PNF", Bytes(2000, 0x11));
  app.Keys({"down", "enter", "pgdn", "esc", "up", "enter", "enter", "esc"});
  EXPECT_EQ(app.RunViewer().exit_status, 0);
  EXPECT_EQ(app.host().idle_since_script_end, 0u);
  EXPECT_EQ(app.ReadFile("SEA.POG"), Library(12));
  EXPECT_EQ(app.ReadFile("SEA.PNM"), Bytes{}) << "the missing names file is created empty as always";
}

// The viewer holds the path of the folder it lists (C:\AFOLDE~1) and opens the files in it by
// that path. A folder whose long name sorts first appears beside it while the selector is up:
// the chosen file is still the one in the viewer's folder, and the newcomer is left alone.
TEST(Psdisplay, OpensTheChosenFileInItsOwnFolderWhenALikeNamedFolderAppears) {
  ViewerApp app({.mouse = false, .memory_kb = 640, .more_drives = {}, .start_dir = "a folder 2"});
  app.WriteFile("a folder 2/X.PNG", Library(1));
  app.WriteFile("a folder 2/Y.PFN", Bytes(400, 0));
  std::string path_seen;
  app.Check([&] {
    path_seen = std::string(CurrentPath.chars, CurrentPath.length);
    app.MakeDir("a folder 1");
    app.WriteFile("a folder 1/X.PNG", {});
  });
  app.Key("enter");  // X, the first file
  std::string screen;
  app.Check([&] { screen = ScreenShown(app); });
  app.Key("esc");
  app.Key("esc");
  EXPECT_EQ(app.RunViewer().exit_status, 0);
  EXPECT_EQ(path_seen, "C:\\AFOLDE~1\\");
  EXPECT_EQ(screen, "images");
  EXPECT_EQ(app.ReadFile("a folder 1/X.PNG"), Bytes{}) << "nothing written into the other folder";
  EXPECT_FALSE(app.Exists("a folder 1/X.PNM"));
  EXPECT_EQ(app.ReadFile("a folder 2/X.PNG"), Library(1));
  EXPECT_TRUE(app.Exists("a folder 2/X.PNM")) << "the missing names file is created beside its library";
}

}  // namespace
