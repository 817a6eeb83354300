// Drives mapped onto host directories: the start drive and directory, drive selection, the
// current directory, case-insensitive look-up by 8.3 and short names, and paths that try to
// leave a drive.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <cstring>
#include <string>

#include "services/dos.h"
#include "pc/machine.h"
#include "support/dos_tree.h"
#include "support/machine_fixture.h"

namespace pc {
namespace {

using test::DosTree;
using test::MachineFixture;

// These tests lay out a folder tree on the host, map it to DOS drives through a MachineConfig,
// start a machine and compare what the DOS calls answer with a table of expected texts. The two
// helpers turn a call's result into a string, so that a success and a failure fit in the same
// column. Drive numbers come in two countings: select_drive and current_drive take 0 for A:, while
// current_dir takes 1 for A: and 0 for the current drive. Some tests change the tree while the
// machine runs, and there the reads made before the change are part of the test.
std::string current_dir(Dos& dos, uint8_t drive) {
  char path[64];
  // The root's answer is an empty string, so the buffer starts full of 'x': "" can then come only
  // from a terminator the call itself wrote.
  std::memset(path, 'x', sizeof path);
  if (dos.current_dir(drive, path) != dos_error::none) return "<error>";
  return path;
}

// The whole content of a file opened by its DOS name, or the error as text.
std::string read_file(Dos& dos, const char* path) {
  uint16_t handle = 0;
  // The error number goes into the text, and the tables below tell two of them apart: 2 for a
  // missing file, 3 for a folder or drive that cannot be reached.
  if (const uint16_t error = dos.open(path, DosAccess::read, handle); error != dos_error::none) {
    return "<error " + std::to_string(error) + ">";
  }
  std::string content;
  uint8_t buffer[256];
  // Reading goes on until a call delivers no bytes, so a file of 600 bytes takes reads of 256,
  // 256, 88 and 0. An error part way ends the loop too and returns what was read so far, without
  // an error text.
  uint16_t n = 0;
  while (dos.read(handle, buffer, sizeof buffer, n) == dos_error::none && n > 0) content.append(buffer, buffer + n);
  dos.close(handle);
  return content;
}

TEST(DosDrives, ByDefaultDriveCIsTheHostRoot) {
  MachineFixture m;
  Dos& dos = m.machine.dos();
  EXPECT_EQ(dos.current_drive(), 2);
  EXPECT_EQ(current_dir(dos, 0), "");
  FindData found{};
  // C: is the host's root here, so this relies on the host having a /tmp folder. A search for a
  // plain name finds the folder itself, not its contents.
  ASSERT_EQ(dos.find_first("C:\\TMP", dos_attr::directory, found), dos_error::none);
  EXPECT_STREQ(found.name, "TMP");
  EXPECT_EQ(found.attributes, dos_attr::directory);
  ASSERT_EQ(dos.find_first("C:\\*.*", dos_attr::directory, found), dos_error::none);
  EXPECT_STRNE(found.name, ".");  // the root has no "." and ".."
}

TEST(DosDrives, TheStartDirectoryChoosesTheDriveThatHoldsItMostClosely) {
  DosTree tree;
  tree.dir("Art/Long Directory Name/ps");
  // C: stays mapped to the host's root, so the start folder lies on both C: and D:. D: wins
  // because its root is further down the path, nearer to the folder.
  MachineFixture m(tree.config('D', "Art/Long Directory Name/ps"));
  Dos& dos = m.machine.dos();
  EXPECT_EQ(dos.current_drive(), 3);
  // The long name loses its spaces, is put in capitals and cut to six letters before the number:
  // "Long Directory Name" gives LONGDI~1. The short parts are merely put in capitals.
  EXPECT_EQ(current_dir(dos, 0), "ART\\LONGDI~1\\PS");
  EXPECT_EQ(current_dir(dos, 4), "ART\\LONGDI~1\\PS");
  EXPECT_EQ(current_dir(dos, 3), "");  // C: stays at its root
}

TEST(DosDrives, AMappingForCReplacesTheHostRoot) {
  DosTree tree;
  tree.file("only.txt", "here");
  MachineFixture m(tree.config('C'));
  Dos& dos = m.machine.dos();
  EXPECT_EQ(dos.current_drive(), 2);
  EXPECT_EQ(read_file(dos, "C:\\ONLY.TXT"), "here");
  // Without a drive letter the path is taken from the root of the current drive, which is the
  // mapped C: and no longer the host's root.
  EXPECT_EQ(read_file(dos, "\\only.txt"), "here");
}

TEST(DosDrives, SelectingADriveThatDoesNotExistLeavesTheCurrentOne) {
  DosTree tree;
  MachineConfig config = tree.config('D');
  // The letter is given in lower case on purpose: the mapping must still become drive G:, number 6
  // when counting from 0.
  config.dos.drives.push_back(DriveMapping{'g', tree.root().string()});
  MachineFixture m(config);
  Dos& dos = m.machine.dos();
  struct Case {
    uint8_t drive;
    uint8_t current_after;
  };
  // A and B are floppy drives without a disk; E, F and the letters past G do not exist.
  const Case cases[] = {{4, 3}, {5, 3}, {25, 3}, {200, 3}, {6, 6}, {0, 0}, {1, 1}, {2, 2}, {3, 3}};
  // One machine serves the whole table, so a row starts from the drive the row before it left. The
  // four bad numbers come first and must leave D: (3) alone; the last row returns to 3 from 2,
  // which shows a real move.
  for (const Case& c : cases) {
    // The answer is the number of drive letters up to the last one, not whether the selection
    // worked: G: is the seventh letter, so 7 comes back for bad drives too. Success shows only in
    // current_drive.
    EXPECT_EQ(dos.select_drive(c.drive), 7) << int{c.drive};
    EXPECT_EQ(dos.current_drive(), c.current_after) << int{c.drive};
  }
  EXPECT_EQ(current_dir(dos, 6), "<error>");  // F:
  EXPECT_EQ(current_dir(dos, 7), "");         // G:
  EXPECT_EQ(current_dir(dos, 1), "");         // A:, no disk, but the drive exists
}

TEST(DosDrives, TheLastDriveIsAtLeastE) {
  MachineFixture m;
  // With nothing mapped beyond C: the count would be 3, but it does not go below 5, the letters A:
  // to E:.
  EXPECT_EQ(m.machine.dos().select_drive(2), 5);
}

TEST(DosDrives, AnEmptyFloppyDriveHoldsNothing) {
  MachineFixture m;
  Dos& dos = m.machine.dos();
  FindData found{};
  // A search in an empty drive fails on the path, not with the "no more files" that a search
  // without a match gives.
  EXPECT_EQ(dos.find_first("A:\\*.*", dos_attr::directory, found), dos_error::path_not_found);
  uint16_t handle = 0;
  EXPECT_EQ(dos.open("B:FILE.DAT", DosAccess::read, handle), dos_error::path_not_found);
  EXPECT_EQ(dos.create("A:\\NEW.DAT", 0, handle), dos_error::path_not_found);
}

TEST(DosDrives, LookUpIsCaseInsensitiveAndTakesShortNames) {
  DosTree tree;
  tree.file("ReadMe.txt", "readme");
  tree.file("longfilename.text", "long");
  tree.file("My Document.doc", "doc");
  tree.file("UPPER.DAT", "upper");
  tree.file("Sub Dir/inner.txt", "inner");
  MachineFixture m(tree.config('D'));
  Dos& dos = m.machine.dos();
  // Error 2 means the last part of the path was not found, error 3 that a part before it does not
  // lead to a folder. So a name with a space gives 2 as the file and 3 as the folder, and
  // README.TXT\x gives 3 because README.TXT is a file.
  const std::pair<const char*, const char*> cases[] = {
      {"readme.txt", "readme"},           {"README.TXT", "readme"},        {"ReAdMe.TxT", "readme"},
      {"D:\\readme.txt", "readme"},       {"LONGFI~1.TEX", "long"},        {"longfi~1.tex", "long"},
      {"MYDOCU~1.DOC", "doc"},            {"upper.dat", "upper"},          {"SUBDIR~1\\INNER.TXT", "inner"},
      {"subdir~1/inner.txt", "inner"},    {"D:SUBDIR~1\\.\\inner.txt", "inner"},
      {"longfilename.text", "<error 2>"},  // cut to LONGFILE.TEX, which does not exist
      {"My Document.doc", "<error 2>"},    {"Sub Dir\\inner.txt", "<error 3>"},
      {"README.TXT\\x", "<error 3>"},      {"missing\\x.txt", "<error 3>"},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(read_file(dos, path), expected) << path;
}

TEST(DosDrives, NamesThatTryToLeaveTheDriveAreRefused) {
  DosTree tree;
  tree.file("secret.txt", "secret");
  tree.file("drive/sub/inside.txt", "inside");
  tree.file("drive/readme.txt", "readme");
  // Two links lead out of the drive and the next two stay inside it. Only the first pair may be
  // refused, so a rule against links as such would fail the test.
  std::filesystem::create_directory_symlink(tree.root(), tree.path("drive/out_dir"));
  std::filesystem::create_symlink(tree.path("secret.txt"), tree.path("drive/out_file.txt"));
  std::filesystem::create_directory_symlink(tree.path("drive/sub"), tree.path("drive/in_dir"));
  std::filesystem::create_symlink("../readme.txt", tree.path("drive/sub/in_file.txt"));
  MachineConfig config;
  config.dos.drives.push_back(DriveMapping{'C', tree.path("drive").string()});
  config.dos.start_dir = tree.path("drive/sub").string();
  MachineFixture m(config);
  Dos& dos = m.machine.dos();
  ASSERT_EQ(current_dir(dos, 0), "SUB");
  // At the drive's root ".." stays at the root. From SUB, ..\..\readme.txt therefore finds the
  // readme in the root, and ..\..\secret.txt looks in that same root, where there is no such file:
  // error 2. A link that leads out counts as missing, with 3 when it stands for a folder and 2
  // when it is the file itself.
  const std::pair<const char*, const char*> cases[] = {
      {"..\\..\\secret.txt", "<error 2>"},       {"../../../../secret.txt", "<error 2>"},
      {"C:\\..\\secret.txt", "<error 2>"},       {"\\..\\..\\secret.txt", "<error 2>"},
      {"C:..\\..\\..\\secret.txt", "<error 2>"}, {"C:\\out_dir\\secret.txt", "<error 3>"},
      {"C:\\out_file.txt", "<error 2>"},         {"D:\\secret.txt", "<error 3>"},
      {"Q:secret.txt", "<error 3>"},             {"1:secret.txt", "<error 3>"},
      {"..\\..\\readme.txt", "readme"},          {"\\in_dir\\inside.txt", "inside"},
      {"in_file.txt", "readme"},                 {"inside.txt", "inside"},
      {"C:\\SUB\\..\\..\\SUB\\INSIDE.TXT", "inside"},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(read_file(dos, path), expected) << path;

  // Nor does a directory search see the links that lead out.
  FindData found{};
  std::vector<std::string> names;
  for (uint16_t e = dos.find_first("C:\\*.*", dos_attr::directory, found); e == dos_error::none; e = dos.find_next(found)) {
    names.push_back(found.name);
  }
  // The link that stays inside is listed like a folder of its own; OUT_DIR and OUT_FILE.TXT are
  // absent.
  EXPECT_EQ(names, (std::vector<std::string>{"IN_DIR", "README.TXT", "SUB"}));
}

TEST(DosDrives, ADirectoryReachedThroughALinkToTheRootHasItsParentInsideTheDrive) {
  DosTree tree;
  tree.file("drive/sub/inside.txt", "inside");
  // The link's target is relative to the folder it lies in, so "up" leads to the drive's root. On
  // the host the parent of that folder is the tree's root, outside the drive.
  std::filesystem::create_directory_symlink("..", tree.path("drive/sub/up"));
  // The folder outside the drive carries a date that must not show through.
  const auto outside_1999 = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 365 * 27);
  // The date is set after the tree is built, because making an entry in a folder renews the
  // folder's own date.
  std::filesystem::last_write_time(tree.root(), outside_1999);
  MachineConfig config;
  config.dos.drives.push_back(DriveMapping{'C', tree.path("drive").string()});
  MachineFixture m(config);
  Dos& dos = m.machine.dos();
  EXPECT_EQ(read_file(dos, "C:\\SUB\\UP\\SUB\\INSIDE.TXT"), "inside");
  FindData found{};
  ASSERT_EQ(dos.find_first("C:\\SUB\\UP\\*.*", dos_attr::directory, found), dos_error::none);
  bool saw_parent = false;
  // The first pass looks at the record find_first already filled; find_next runs only at the end
  // of a pass, also after the continue.
  for (uint16_t e = dos_error::none; e == dos_error::none; e = dos.find_next(found)) {
    if (std::string(found.name) != "..") continue;
    saw_parent = true;
    // A DOS date keeps the year since 1980 in its top seven bits. A date of 1999 gives 19 and
    // fails against 30, while one of 2020 gives 40 and passes.
    EXPECT_GT(found.date >> 9, 2010 - 1980) << "the date of the folder outside the drive";
  }
  EXPECT_TRUE(saw_parent);
}

TEST(DosDrives, NamesWithCharactersDosForbidsAreRefused) {
  DosTree tree;
  tree.file("a+b.txt", "plus");
  tree.file("a b.txt", "space");
  MachineFixture m(tree.config('D'));
  Dos& dos = m.machine.dos();
  for (const char* path : {"a+b.txt", "a b.txt", "a*.txt", "a?b.txt", "a<b", "a|b", "a\"b", "a.b.txt", ".txt"}) {
    // rfind with position 0 matches at the start of the text alone, so this asks whether the
    // answer begins with "<error". Which error it is does not matter here.
    EXPECT_NE(read_file(dos, path).rfind("<error", 0), std::string::npos) << path;
  }
  // What a program may use: their short names.
  EXPECT_EQ(read_file(dos, "AB~1.TXT"), "space");
  // The space is dropped from the short name but the plus becomes an underscore, so the two files
  // get different stems and both have the number 1.
  EXPECT_EQ(read_file(dos, "A_B~1.TXT"), "plus");
}

TEST(DosDrives, PathsLongerThanDosAllowsAreRefused) {
  DosTree tree;
  tree.file("a.txt", "a");
  MachineFixture m(tree.config('D'));
  Dos& dos = m.machine.dos();
  // The loop stops at 126 characters, 63 times ".\". With the name that makes 131, which is
  // refused; cut back to 120 it makes 125, which opens. Both lengths are even, so the cut falls
  // after a whole ".\".
  std::string path;
  while (path.size() < 126) path += ".\\";
  EXPECT_EQ(read_file(dos, (path + "a.txt").c_str()), "<error 3>");
  EXPECT_EQ(read_file(dos, (path.substr(0, 120) + "a.txt").c_str()), "a");
}

TEST(DosDrives, GarbledPathsAreRefusedWithoutHarm) {
  DosTree tree;
  tree.file("drive/sub/file.txt", "x");
  MachineConfig config;
  config.dos.drives.push_back(DriveMapping{'C', tree.path("drive").string()});
  config.dos.start_dir = tree.path("drive/sub").string();
  MachineFixture m(config);
  Dos& dos = m.machine.dos();
  const char alphabet[] = "\\//..::**??AaZz~ +|\x01\x80\xe5\xff";
  // The fixed seed gives the same 2000 paths on every run, so a failure can be repeated.
  uint32_t seed = 12345;
  for (int round = 0; round < 2000; ++round) {
    char path[200];
    // Lengths run from 0 to 198, so the empty path is tried too and the terminator still fits in
    // the 200 bytes.
    const auto length = static_cast<size_t>(round % 199);
    for (size_t i = 0; i < length; ++i) {
      seed = seed * 1103515245u + 12345u;
      // The higher bits are used because the low bits of such a generator repeat after a few
      // steps. The minus one keeps the string's terminator out of the choice.
      path[i] = alphabet[(seed >> 16) % (sizeof alphabet - 1)];
    }
    path[length] = '\0';
    uint16_t handle = 0;
    if (dos.open(path, DosAccess::read, handle) == dos_error::none) dos.close(handle);
    FindData found{};
    for (uint16_t e = dos.find_first(path, 0xFF, found); e == dos_error::none; e = dos.find_next(found)) {
    }
  }
  // Everything is still inside the drive, and nothing was made there.
  EXPECT_EQ(tree.content("drive/sub/file.txt"), "x");
  // The tree's root lies outside the drive and must still hold its single entry, the folder
  // "drive".
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tree.root()), {}), 1);
}

TEST(DosDrives, ACurrentDirectoryRemovedOnTheHostFailsQuietly) {
  DosTree tree;
  tree.file("gone/file.txt", "x");
  MachineFixture m(tree.config('D', "gone"));
  Dos& dos = m.machine.dos();
  ASSERT_EQ(read_file(dos, "file.txt"), "x");
  std::filesystem::remove_all(tree.path("gone"));
  // The missing part is now the folder, hence error 3 and not 2. The name of the current directory
  // is kept all the same, and once the folder is made again files open without a change of
  // directory.
  EXPECT_EQ(read_file(dos, "file.txt"), "<error 3>");
  EXPECT_EQ(current_dir(dos, 0), "GONE");
  FindData found{};
  EXPECT_EQ(dos.find_first("*.*", dos_attr::directory, found), dos_error::path_not_found);
  tree.file("gone/file.txt", "back");
  EXPECT_EQ(read_file(dos, "file.txt"), "back");
}

TEST(DosDrives, AShortNameKeepsMeaningTheSameFolderForTheLifeOfTheMachine) {
  DosTree tree;
  tree.file("drive/scratch_zz/mine.txt", "mine");
  MachineFixture m(tree.config('D', "drive/scratch_zz"));
  Dos& dos = m.machine.dos();
  // The folder has to hold the number 1 before its neighbour appears; the rest of the test depends
  // on that order.
  EXPECT_EQ(current_dir(dos, 0), "DRIVE\\SCRATC~1");
  // A long name that sorts first appears beside it: the paths the program holds still lead
  // where they led, and the newcomer gets a name never given before.
  tree.file("drive/scratch_aa/mine.txt", "other");
  EXPECT_EQ(read_file(dos, "mine.txt"), "mine");
  EXPECT_EQ(read_file(dos, "D:\\DRIVE\\SCRATC~1\\MINE.TXT"), "mine");
  EXPECT_EQ(read_file(dos, "..\\SCRATC~2\\MINE.TXT"), "other");
  EXPECT_EQ(current_dir(dos, 0), "DRIVE\\SCRATC~1");
  // The folder goes away: its name stays its own, and a folder that comes after it never gets it.
  std::filesystem::remove_all(tree.path("drive/scratch_zz"));
  tree.file("drive/scratch_mm/mine.txt", "third");
  EXPECT_EQ(read_file(dos, "D:\\DRIVE\\SCRATC~1\\MINE.TXT"), "<error 3>");
  // The number 3 is given although the host now holds just two such folders: a number counts the
  // names given so far, not the folders present.
  EXPECT_EQ(read_file(dos, "D:\\DRIVE\\SCRATC~3\\MINE.TXT"), "third");
  FindData found{};
  ASSERT_EQ(dos.find_first("D:\\DRIVE\\SCRATC~1", dos_attr::directory, found), dos_error::no_more_files);
}

// A folder on the way to the current directory, or named in a path, changes on the host between
// two look-ups: each look-up sees the host as it is then.
TEST(DosDrives, FoldersOnTheWayAreSeenAsTheHostHasThemAtEachLookUp) {
  namespace fs = std::filesystem;
  // The steps are lambdas without captures, so they fit a plain function pointer and get the tree
  // of the current round as their argument.
  struct Change {
    const char* name;
    void (*apply)(const DosTree& tree);
    const char* expected;  // from the current directory and by the absolute path
  };
  const Change changes[] = {
      {"removed", [](const DosTree& t) { fs::remove_all(t.path("drive/way")); }, "<error 3>"},
      {"renamed", [](const DosTree& t) { fs::rename(t.path("drive/way"), t.path("drive/other")); }, "<error 3>"},
      {"a file in its place",
       [](const DosTree& t) {
         fs::remove_all(t.path("drive/way"));
         t.file("drive/way", "not a folder");
       },
       "<error 3>"},
      {"a link out of the drive",
       [](const DosTree& t) {
         // The folder is moved, not deleted, so the file can still be reached through the link on
         // the host. The error can then come only from the drive's boundary.
         fs::rename(t.path("drive/way"), t.path("outside"));
         fs::create_directory_symlink(t.path("outside"), t.path("drive/way"));
       },
       "<error 3>"},
      {"a link to a folder inside the drive",
       [](const DosTree& t) {
         // The new target has the same "here/f.txt" inside, so the rest of the path resolves
         // unchanged behind the link.
         t.file("drive/elsewhere/here/f.txt", "linked");
         fs::remove_all(t.path("drive/way"));
         fs::create_directory_symlink(t.path("drive/elsewhere"), t.path("drive/way"));
       },
       "linked"},
      {"made again", [](const DosTree& t) {
         fs::remove_all(t.path("drive/way"));
         t.file("drive/way/here/f.txt", "again");
       },
       "again"},
  };
  for (const Change& change : changes) {
    // Each change spoils the tree and the names the machine has given out, so each round has its
    // own tree and machine.
    DosTree tree;
    tree.file("drive/way/here/f.txt", "first");
    MachineConfig config;
    config.dos.drives.push_back(DriveMapping{'D', tree.path("drive").string()});
    config.dos.start_dir = tree.path("drive/way/here").string();
    MachineFixture m(config);
    Dos& dos = m.machine.dos();
    // These first reads must come before the change: they let the machine see the folders once,
    // and anything it wrongly kept would show afterwards as "first".
    ASSERT_EQ(read_file(dos, "f.txt"), "first") << change.name;
    ASSERT_EQ(read_file(dos, "D:\\WAY\\HERE\\F.TXT"), "first") << change.name;
    change.apply(tree);
    EXPECT_EQ(read_file(dos, "f.txt"), change.expected) << change.name;
    EXPECT_EQ(read_file(dos, "D:\\WAY\\HERE\\F.TXT"), change.expected) << change.name;
    // The third spelling passes through the folder in lower case, through "." and in and out of
    // "here", so the path is also tried with steps that go back.
    EXPECT_EQ(read_file(dos, "D:\\way\\.\\here\\..\\HERE\\F.TXT"), change.expected) << change.name;
  }
}

}  // namespace
}  // namespace pc
