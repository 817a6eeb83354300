// The directory scan: which files are listed and in what order, the directory entries and the
// drives, the limits of the lists, and the expanded paths the browser works with.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/viewer/support/viewer_app_machine.h"
#include "tests/viewer/support/viewer_text.h"
#include "viewer/browser.h"
#include "viewer/paths.h"
#include "viewer/scan.h"

namespace {

using viewer_app_test::StringOf;
using viewer_app_test::TextOf;

using viewer_app_test::ViewerApp;

// Calls the directory scan, the path expansion and the readability check directly, without drawing
// the selector. ScanIn runs ScanDirectory as a program on a ViewerApp machine; the results stay in
// the globals FileList, FileCount, DirList and DirCount, and Files() and Dirs() copy them into
// vectors after the run. A new scan replaces the lists, so a test with two scans checks the first
// before it starts the second.
struct Listed {
  std::string name;
  int kind;
  bool operator==(const Listed&) const = default;
};

std::vector<Listed> Files() {
  std::vector<Listed> files;
  for (int16_t i = 0; i < FileCount; ++i) files.push_back({StringOf(FileList[i].Name), FileList[i].Kind});
  return files;
}

std::vector<std::string> Dirs() {
  std::vector<std::string> dirs;
  for (int16_t i = 0; i < DirCount; ++i) dirs.push_back(StringOf(DirList[i]));
  return dirs;
}

void ScanIn(ViewerApp& app, const std::string& path) {
  app.Run([&] { ScanDirectory(TextOf(path)); });
}

TEST(ScanDirectory, ListsTheSixKindsSortedByFullNameAndReducedToBaseNames) {
  ViewerApp app;
  // Thirteen files give eight entries. BIRDS is listed twice, as kind 1 from BIRDS.NAM and as kind
  // 2 from BIRDS.POG, in that order because the full names are compared and NAM sorts before POG.
  for (const char* name : {"A.POG", "A-B.POG", "BIRDS.POG", "BIRDS.NAM", "BIRDS.DAT", "BIRDS.PNM", "Z.PFN", "M.PNF",
                           "D.PNG", "C.SHP", "C.SDR", "README.TXT", "NOEXT"}) {
    app.WriteFile(name, {});
  }
  ScanIn(app, "C:\\");
  // The hyphen sorts before the dot; a names file of old PS is listed, other names files and
  // the old PS data file are not.
  EXPECT_EQ(Files(), (std::vector<Listed>{{"A-B", 2}, {"A", 2}, {"BIRDS", 1}, {"BIRDS", 2}, {"C", 4}, {"D", 3},
                                          {"M", 6}, {"Z", 5}}));
}

TEST(ScanDirectory, ListsSubdirectoriesThenTheOtherDrives) {
  ViewerApp app;
  app.MakeDir("SCENES");
  // Makes ART as well as PS inside it, so the root shows ART and only the second scan shows PS.
  app.MakeDir("ART/PS");
  ScanIn(app, "C:\\");
  EXPECT_EQ(Dirs(), (std::vector<std::string>{"ART\\", "SCENES\\", "[A:]", "[B:]"})) << "no [PrevDir] at the root";
  ScanIn(app, "C:\\ART\\");
  EXPECT_EQ(Dirs(), (std::vector<std::string>{"[PrevDir]", "PS\\", "[A:]", "[B:]"}));
}

TEST(ScanDirectory, NeverListsTheDriveBeingBrowsed) {
  const std::filesystem::path other = std::filesystem::temp_directory_path() / ("viewer_app_d_" + std::to_string(::getpid()));
  std::filesystem::create_directories(other);
  {
    // The inner block destroys the machine before the host folder behind its drive D: is removed.
    ViewerApp app({.more_drives = {pc::DriveMapping{'D', other.string()}}, .start_dir = {}});
    ScanIn(app, "C:\\");
    EXPECT_EQ(Dirs(), (std::vector<std::string>{"[A:]", "[B:]", "[D:]"}));
    ScanIn(app, "D:\\");
    EXPECT_EQ(Dirs(), (std::vector<std::string>{"[A:]", "[B:]", "[C:]"}));
  }
  std::filesystem::remove_all(other);
}

TEST(ScanDirectory, APathDosCannotSearchGivesOnlyTheDrives) {
  ViewerApp app;
  // A file in the root makes a scan that fell back to the root visible: FileCount would then be 1
  // instead of 0.
  app.WriteFile("A.POG", {});
  ScanIn(app, "C:\\GONE\\");
  EXPECT_EQ(FileCount, 0);
  EXPECT_EQ(Dirs(), (std::vector<std::string>{"[A:]", "[B:]"}));
}

TEST(ScanDirectory, StopsAt400FilesAndLeavesTheRestOfTheDirectoryOut) {
  ViewerApp app;
  // The names run from F1000 to F1449, all of one length, so name order is number order and the
  // 400th is F1399.
  for (int i = 0; i < 450; ++i) app.WriteFile("F" + std::to_string(1000 + i) + ".POG", {});
  app.MakeDir("ZLAST");  // found after the files
  ScanIn(app, "C:\\");
  EXPECT_EQ(FileCount, 400);
  EXPECT_EQ(StringOf(FileList[399].Name), "F1399");
  // ZLAST is absent because the scan stops reading the directory at the file limit; the drives are
  // still added, since the directory list has room.
  EXPECT_EQ(Dirs(), (std::vector<std::string>{"[A:]", "[B:]"}));
}

TEST(ScanDirectory, StopsAt100DirectoryEntriesAndAddsNoDriveThen) {
  ViewerApp app;
  // D100 to D219: the hundredth entry is D199, and the full list leaves no room for a drive.
  for (int i = 0; i < 120; ++i) app.MakeDir("D" + std::to_string(100 + i));
  ScanIn(app, "C:\\");
  ASSERT_EQ(DirCount, 100);
  EXPECT_EQ(StringOf(DirList[99]), "D199\\");

  ViewerApp fewer;
  // With 99 directories one place is left. [A:] takes it and [B:] is dropped.
  for (int i = 0; i < 99; ++i) fewer.MakeDir("D" + std::to_string(100 + i));
  ScanIn(fewer, "C:\\");
  ASSERT_EQ(DirCount, 100);
  EXPECT_EQ(StringOf(DirList[99]), "[A:]") << "the drives stop once the list is full";
}

// The structure starts zeroed and at most size - 1 characters are copied, so the name is
// terminated even when it is cut.
pc::FindData Found(const char* name, uint8_t attributes) {
  pc::FindData found{};
  found.attributes = attributes;
  std::strncpy(found.name, name, sizeof(found.name) - 1);
  return found;
}

TEST(ScanEntry, ADirectoryIsAnEntryWhoseAttributeByteIsExactly16) {
  struct Case {
    const char* name;
    uint8_t attributes;
    std::vector<std::string> dirs;
    std::vector<Listed> files;
  };
  // In a DOS attribute byte 16 marks a directory, 32 the archive bit and 1 read-only, so 48 and 17
  // are directories with one more bit set. They are treated as files, and SCENES then vanishes
  // because it has no listed extension. The expected names keep their extension: ScanEntry stores
  // the full name, and the reduction to base names seen in the ScanDirectory tests comes later.
  const Case cases[] = {
      {"SCENES", 16, {"SCENES\\"}, {}},
      {"PICS.POG", 16, {"PICS.POG\\"}, {}},
      {".", 16, {}, {}},
      {"..", 16, {"[PrevDir]"}, {}},
      {"PICS.POG", 48, {}, {{"PICS.POG", 2}}},  // directory and archive: listed as a file
      {"SCENES", 48, {}, {}},
      {"SCENES", 17, {}, {}},
      {"BIRDS.NAM", 32, {}, {{"BIRDS.NAM", 1}}},
  };
  ViewerApp app;
  for (const Case& c : cases) {
    app.Run([&] {
      // ScanEntry adds to the global lists, so without this reset each case would also show the
      // entries of the cases before it.
      FileCount = 0;
      DirCount = 0;
      ScanEntry(Found(c.name, c.attributes));
    });
    EXPECT_EQ(Dirs(), c.dirs) << c.name << " " << int{c.attributes};
    EXPECT_EQ(Files(), c.files) << c.name << " " << int{c.attributes};
  }
}

TEST(ExpandPath, GivesDriveAbsoluteUpperCaseAndATrailingBackslash) {
  struct Case {
    const char* path;
    const char* expanded;  // nullptr: refused
  };
  const Case cases[] = {
      {"C:\\", "C:\\"},
      {"C:\\ART\\PS\\", "C:\\ART\\PS\\"},
      {"c:\\art\\ps", "C:\\ART\\PS\\"},
      {"C:\\ART\\PS\\..\\", "C:\\ART\\"},
      {"C:\\ART\\.\\PS\\.\\", "C:\\ART\\PS\\"},
      {"C:\\..\\", "C:\\"},
      {"C:\\ART\\..\\..\\..\\X\\", "C:\\X\\"},
      {"A:", "A:\\"},
      {"C:", "C:\\"},
      {"ART\\", "C:\\ART\\"},
      {"Q:", nullptr},  // no such drive
      {"C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFFFFFFF\\GGGGGGGG\\HHHHHHHH\\IIII\\", nullptr},  // 80 characters
      {"C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFFFFFFF\\GGGGGGGG\\HHHHHHHH\\III\\",
       "C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFFFFFFF\\GGGGGGGG\\HHHHHHHH\\III\\"},
  };
  ViewerApp app;
  for (const Case& c : cases) {
    // A known text beforehand shows that a refused path leaves the output untouched.
    Text expanded = TextOf("unchanged");
    bool ok = false;
    app.Run([&] { ok = ExpandPath(TextOf(c.path), expanded, MaxPathLength); });
    if (c.expanded == nullptr) {
      EXPECT_FALSE(ok) << c.path;
      EXPECT_EQ(StringOf(expanded), "unchanged");
    } else {
      EXPECT_TRUE(ok) << c.path;
      EXPECT_EQ(StringOf(expanded), c.expanded) << c.path;
    }
  }
}

TEST(DirectoryReadable, IsFalseForAnEmptyFloppyDriveAndTrueForAnEmptyDirectory) {
  ViewerApp app;
  app.MakeDir("EMPTY");
  // Each flag starts as the opposite of the expected answer, so a body that did not run would fail
  // the test.
  bool floppy = true, empty = false, gone = true;
  app.Run([&] {
    floppy = DirectoryReadable(TextOf("A:\\"));
    empty = DirectoryReadable(TextOf("C:\\EMPTY\\"));
    gone = DirectoryReadable(TextOf("C:\\GONE\\"));
  });
  EXPECT_FALSE(floppy);
  EXPECT_TRUE(empty);
  EXPECT_FALSE(gone);
}

}  // namespace
