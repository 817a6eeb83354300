// The selector: moving the bar and scrolling in both columns, the scroll marks, the screen
// for a directory without listed files, the path line, entering directories and drives, and
// what it hands back on Enter and Esc.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/viewer/support/viewer_app_machine.h"
#include "tests/viewer/support/viewer_text.h"
#include "viewer/browser.h"
#include "viewer/scan.h"
#include "viewer/selector.h"

namespace {

using viewer_app_test::Black;
using viewer_app_test::StringOf;
using viewer_app_test::White;

using viewer_app_test::ViewerApp;

// Drives RunSelector with a script that is queued before the run: Key and Keys add keystrokes, and
// Check adds a look at the globals or the screen between them. The steps are carried out while the
// selector waits for input, so the lambdas only store what they see, and the expectations follow
// after the run. A script normally ends with Esc or with Enter on a file, which makes RunSelector
// return. The lists must be filled before RunSelector is called, as it shows them as it finds
// them.
void WriteFiles(ViewerApp& app, int count) {
  for (int i = 0; i < count; ++i) app.WriteFile("F" + std::to_string(100 + i) + ".POG", {});
}

// Runs the selector once on the start directory; the script decides what happens.
SelectedFile RunSelectorOnce(ViewerApp& app) {
  // Starts out empty, and stays without a name when the selector is left without a file.
  SelectedFile chosen;
  app.RunStarted([&] {
    ScanDirectory(CurrentPath);
    RunSelector(CurrentPath, chosen, ProgramTitle);
  });
  return chosen;
}

// Both numbers count from 1, and the highlighted entry is top + row - 1: top 2 with row 11 is
// entry 12.
struct Position {
  int top;
  int row;
  bool operator==(const Position&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Position& p) { return out << "top " << p.top << " row " << p.row; }

// Needs one position for each key, because the test compares the whole list of positions.
struct ScrollCase {
  int files;
  std::vector<const char*> keys;
  std::vector<Position> after;  // the file column after each key
};

TEST(RunSelector, MovesAndScrollsTheFileColumn) {
  // The column shows 11 rows. PgDn and PgUp move the top by 11 and keep the row where they can;
  // End puts the last entry on row 11, so 25 files give top 25 - 10 = 15. Up on row 1 scrolls back
  // by one until the top is 1. With 3 files nothing scrolls, and End just goes to row 3.
  const ScrollCase cases[] = {
      // Twelve files: Down on row 11 scrolls by one; PgDn does nothing, since 1 + 11 is not less than 12.
      {12,
       {"down", "down", "down", "down", "down", "down", "down", "down", "down", "down", "down", "down", "pgdn"},
       {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {1, 8}, {1, 9}, {1, 10}, {1, 11}, {2, 11}, {2, 11}, {2, 11}}},
      {12, {"pgdn", "end", "up", "up", "home", "up", "pgup"}, {{1, 1}, {2, 11}, {2, 10}, {2, 9}, {1, 1}, {1, 1}, {1, 1}}},
      // 25 files, top at 12: PgDn shows 23 to 25 with the bar on one of those three rows.
      {25, {"down", "down", "down", "down", "pgdn", "pgdn", "pgup", "pgup", "end", "pgdn"},
       {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {12, 5}, {23, 3}, {12, 3}, {1, 3}, {15, 11}, {15, 11}}},
      {25, {"down", "pgdn", "up", "up", "up"}, {{1, 2}, {12, 2}, {12, 1}, {11, 1}, {10, 1}}},
      {3, {"down", "down", "down", "end", "pgdn", "up", "pgup"}, {{1, 2}, {1, 3}, {1, 3}, {1, 3}, {1, 3}, {1, 2}, {1, 2}}},
  };
  for (const ScrollCase& c : cases) {
    ViewerApp app;
    WriteFiles(app, c.files);
    std::vector<Position> seen;
    for (const char* key : c.keys) {
      app.Key(key);
      // This look comes only after the key has left the keyboard buffer and the program is polling
      // again, so it sees the position that this key led to.
      app.Check([&] { seen.push_back({FileTop, FileRow}); });
    }
    app.Key("esc");
    RunSelectorOnce(app);
    EXPECT_EQ(seen, c.after) << c.files << " files";
  }
}

TEST(RunSelector, DrawsTheBarAndTheRowsOfTheScrolledColumn) {
  ViewerApp app;
  WriteFiles(app, 12);
  struct Seen {
    std::string row1;
    std::vector<uint8_t> bar;
  };
  std::vector<Seen> seen;
  auto look = [&] {
    // The bar of the file column covers x 140 to 307 of its row, XORed over the black panel.
    const int y = 60 + 8 * (FileRow - 1);
    // Row 1 of the column has its text at y 61, so y 69 is the second row. The bar stands on row 1
    // in the first look and on row 11 in the second, so it does not invert the text read here. The
    // pixels just outside the edges show that the bar is 168 wide and 9 high, from y to y + 8.
    seen.push_back({app.TextAt(136, 69, 13, Black), {app.Pixel(139, y), app.Pixel(140, y), app.Pixel(307, y),
                                                      app.Pixel(308, y), app.Pixel(140, y + 8), app.Pixel(140, y + 9)}});
  };
  app.Check(look);
  // Ten presses bring the bar to row 11 and the eleventh scrolls to top 2, so the second row
  // changes from F101 to F102.
  for (int i = 0; i < 11; ++i) app.Key("down");
  app.Check(look);
  app.Key("esc");
  RunSelectorOnce(app);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].row1.substr(0, 5), " F101");  // the second row
  EXPECT_EQ(seen[1].row1.substr(0, 5), " F102");
  for (const Seen& s : seen) EXPECT_EQ(s.bar, (std::vector<uint8_t>{Black, White, White, Black, White, Black}));
}

// The 49 x 6 pixels at (x, y) as rows of '#' (colour 3) and '.' (colour 0).
std::vector<std::string> Mark(ViewerApp& app, int x, int y) {
  std::vector<std::string> rows;
  for (int r = 0; r < 6; ++r) {
    std::string row;
    // A pixel of another colour becomes '?', which matches neither mark and so fails the
    // comparison.
    for (int c = 0; c < 49; ++c) row += app.Pixel(x + c, y + r) == White ? '#' : (app.Pixel(x + c, y + r) == Black ? '.' : '?');
    rows.push_back(row);
  }
  return rows;
}

// The arrowheads at both ends point up here and down in MoreBelowRows; the solid line is the
// bottom row here and the top row there.
const std::vector<std::string> MoreAboveRows = {
    "###..####..###..###...###......##.......####..###", "##....###...#...##..#..###..##..##..#######....##",
    "#......##.......#..###..##.....###....####......#", "###..####..#.#..##..#..###..##..##..########..###",
    "###..####..###..###...###...##..#.......####..###", "#################################################",
};
const std::vector<std::string> MoreBelowRows = {
    "#################################################", "###..####..###..###...###......##.......####..###",
    "###..####...#...##..#..###..##..##..########..###", "#......##.......#..###..##.....###....####......#",
    "##....###..#.#..##..#..###..##..##..#######....##", "###..####..###..###...###...##..#.......####..###",
};
const std::vector<std::string> NoMark(6, std::string(49, '.'));

TEST(RunSelector, ShowsTheScrollMarksOnlyWhereThereIsMore) {
  ViewerApp app;
  // Two pages of 11 and one more: top 1 shows 1 to 11, top 12 shows 12 to 22 with one left below,
  // and top 13 shows 13 to 23.
  WriteFiles(app, 23);
  std::vector<std::vector<std::string>> above, below;
  auto look = [&] {
    // The marks lie just outside the rows: y 52 to 57 above the first, which starts at 60, and y
    // 151 to 156 below the eleventh, whose bar ends at 148.
    above.push_back(Mark(app, 144, 52));
    below.push_back(Mark(app, 144, 151));
  };
  app.Check(look);
  app.Key("pgdn");  // top 12: more above and below
  app.Check(look);
  app.Key("end");  // top 13: the last entry shows
  app.Check(look);
  app.Key("esc");
  RunSelectorOnce(app);
  ASSERT_EQ(above.size(), 3u);
  EXPECT_EQ(above[0], NoMark);
  EXPECT_EQ(below[0], MoreBelowRows);
  EXPECT_EQ(above[1], MoreAboveRows);
  EXPECT_EQ(below[1], MoreBelowRows);
  EXPECT_EQ(above[2], MoreAboveRows);
  EXPECT_EQ(below[2], NoMark);
}

TEST(RunSelector, ADirectoryWithoutListedFilesSaysSoAndStartsInTheDirectoryColumn) {
  ViewerApp app;
  // A file of a kind that is not listed: the directory is not empty on disk, but its file column
  // is.
  app.WriteFile("README.TXT", {});
  std::vector<std::string> block;
  std::vector<uint8_t> bar;
  app.Check([&] {
    // Black text on white, each line centred on x 228: Graphic starts at 200 and is 7 x 8 = 56
    // wide, so its middle is 200 + 28.
    block = {app.TextAt(220, 80, 2, White), app.TextAt(200, 88, 7, White), app.TextAt(208, 96, 5, White),
             app.TextAt(204, 104, 6, White)};
    bar = {app.Pixel(8, 60), app.Pixel(119, 60), app.Pixel(120, 60)};  // 112 wide from x 8
  });
  // The column holds [A:] and [B:]. Right has no file to go to, End goes to row 2, Down stays
  // there and Up returns to row 1. The white pixel read afterwards shows that the bar is still in
  // the directory column.
  app.Keys({"right", "end", "down", "up"});
  app.Check([&] { bar.push_back(app.Pixel(8, 60 + 8 * (DirRow - 1))); });
  app.Key("esc");
  RunSelectorOnce(app);
  EXPECT_EQ(block, (std::vector<std::string>{"No", "Graphic", "Files", "Found."}));
  EXPECT_EQ(bar, (std::vector<uint8_t>{White, White, Black, White}));
}

TEST(RunSelector, ShowsTheLast37CharactersOfALongPath) {
  ViewerApp app;
  app.MakeDir("ALPHABET/BRAVOBRA/CHARLIE/DELTADEL/ECHO");
  std::string line;
  app.Check([&] { line = app.TextAt(12, 33, 37, Black); });
  app.Key("esc");
  app.RunStarted([&] {
    // The path has 43 characters, so the first 6, C:\ALP, fall away and the line starts with
    // HABET\.
    CurrentPath = TextFrom("C:\\ALPHABET\\BRAVOBRA\\CHARLIE\\DELTADEL\\ECHO\\");
    SelectedFile chosen;
    ScanDirectory(CurrentPath);
    RunSelector(CurrentPath, chosen, ProgramTitle);
  });
  const std::string path = "C:\\ALPHABET\\BRAVOBRA\\CHARLIE\\DELTADEL\\ECHO\\";
  EXPECT_EQ(line, path.substr(path.size() - 37));
}

TEST(RunSelector, EntersDirectoriesAndGoesBackUpWithoutChangingTheDosDirectory) {
  ViewerApp app;
  app.MakeDir("ART/PS");
  app.WriteFile("ART/PS/BIRDS.POG", {});
  app.WriteFile("TOP.POG", {});
  std::vector<std::string> paths;
  std::vector<std::string> first_dirs;
  auto look = [&] {
    paths.push_back(StringOf(CurrentPath));
    // The first entry tells a subdirectory, which has [PrevDir], from the root, which does not.
    first_dirs.push_back(DirCount > 0 ? StringOf(DirList[0]) : "");
  };
  app.Keys({"left", "enter"});  // ART\ (the bar is on the first entry)
  app.Check(look);
  app.Keys({"down", "enter"});  // PS\ (after [PrevDir])
  app.Check(look);
  // ART\PS has a listed file, yet Enter acts on [PrevDir]: after a directory is entered the bar
  // stays in the directory column, on its first entry.
  app.Keys({"enter"});  // [PrevDir]
  app.Check(look);
  app.Keys({"enter"});  // [PrevDir] again, to the root
  app.Check(look);
  SelectedFile chosen;
  app.Keys({"right", "enter"});  // the file column is TOP
  char dos_dir[64] = {};
  app.RunStarted([&] {
    ScanDirectory(CurrentPath);
    RunSelector(CurrentPath, chosen, ProgramTitle);
    // Drive 0 means the current drive, and DOS gives the path without drive letter or leading
    // backslash, so the root is an empty string. It would be ART\PS or the like if the selector
    // changed the DOS directory as it browses.
    pc::dos_get_current_dir(0, dos_dir);
  });
  EXPECT_EQ(paths, (std::vector<std::string>{"C:\\ART\\", "C:\\ART\\PS\\", "C:\\ART\\", "C:\\"}));
  EXPECT_EQ(first_dirs, (std::vector<std::string>{"[PrevDir]", "[PrevDir]", "[PrevDir]", "ART\\"}));
  EXPECT_EQ(StringOf(chosen.Name), "TOP");
  EXPECT_EQ(chosen.Kind, 2);
  EXPECT_EQ(std::string(dos_dir), "");
  // The refusal beep is 700 Hz, as the test of the empty drive shows, so none of these moves was
  // refused.
  EXPECT_EQ(app.TonesOf(700), 0);
}

TEST(RunSelector, ADriveThatIsNotReadyBeepsAndKeepsThePath) {
  ViewerApp app;
  app.WriteFile("A.POG", {});
  std::string path;
  app.Keys({"left", "enter"});  // [A:], an empty floppy drive
  app.Check([&] { path = StringOf(CurrentPath); });
  app.Key("esc");
  RunSelectorOnce(app);
  EXPECT_EQ(path, "C:\\");
  EXPECT_EQ(app.TonesOf(700), 1);
}

TEST(RunSelector, HandsBackTheHighlightedFileOrNothing) {
  struct Case {
    std::vector<const char*> keys;
    std::string name;
    int kind;
  };
  // The column reads AB (4), BIRDS (1), BIRDS (2), END (2), so the kind tells the two BIRDS
  // entries apart. An entry whose base name is END hands back nothing even though END.POG exists.
  // Going to the directory column and back leaves the file bar where it was.
  const Case cases[] = {
      {{"enter"}, "AB", 4},
      {{"down", "enter"}, "BIRDS", 1},
      {{"down", "down", "enter"}, "BIRDS", 2},
      {{"end", "up", "enter"}, "BIRDS", 2},
      {{"down", "down", "down", "enter"}, "", 0},  // END ends the program as Esc does
      {{"down", "esc"}, "", 0},
      {{"left", "esc"}, "", 0},
      {{"left", "right", "down", "enter"}, "BIRDS", 1},
  };
  for (const Case& c : cases) {
    ViewerApp app;
    for (const char* name : {"AB.SHP", "BIRDS.NAM", "BIRDS.POG", "END.POG"}) app.WriteFile(name, {});
    for (const char* key : c.keys) app.Key(key);
    const SelectedFile chosen = RunSelectorOnce(app);
    EXPECT_EQ(StringOf(chosen.Name), c.name) << c.keys.size();
    EXPECT_EQ(chosen.Kind, c.kind) << c.keys.size();
  }
}

TEST(RunSelector, KeysInAnEmptyDirectoryColumnDoNothing) {
  ViewerApp app;
  app.Keys({"end", "enter", "down", "pgdn", "up", "home", "right", "enter"});
  app.Check([] {});
  app.Key("esc");
  std::vector<int> positions;
  SelectedFile chosen;
  app.RunStarted([&] {
    // The lists are emptied by hand instead of scanned, since a scan on this machine would add
    // [A:] and [B:].
    FileCount = 0;
    DirCount = 0;  // as at the root of a system with a single drive
    RunSelector(CurrentPath, chosen, ProgramTitle);
    // Read after the selector has returned; the globals keep the last position, and all four must
    // still be at their start.
    positions = {DirTop, DirRow, FileTop, FileRow};
  });
  EXPECT_EQ(positions, (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(chosen.Name.length, 0);
}

}  // namespace
