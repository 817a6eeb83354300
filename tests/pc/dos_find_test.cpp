// Find first and find next: attribute masks (directories only with bit 4, hidden entries only
// with bit 1, never a volume label), "." and "..", what the record holds, searches side by side.
#include <gtest/gtest.h>

#include <sys/time.h>

#include <cstring>
#include <string>
#include <vector>

#include "services/dos.h"
#include "pc/kernel/file_times.h"
#include "pc/machine.h"
#include "support/dos_tree.h"
#include "support/machine_fixture.h"

namespace pc {
namespace {

using test::DosTree;
using test::MachineFixture;
using Names = std::vector<std::string>;

// Runs one search to its end and returns the names in the order they came. Each find_next writes
// into the same record, so the name is copied out before the next step. The three accepted errors
// all give the caller an empty or finished list; ErrorsTellWhyNothingWasFound tells them apart.
Names find_all(Dos& dos, const char* pattern, uint8_t attributes) {
  Names names;
  FindData found{};
  uint16_t error = dos.find_first(pattern, attributes, found);
  for (; error == dos_error::none; error = dos.find_next(found)) names.push_back(found.name);
  EXPECT_TRUE(error == dos_error::no_more_files || error == dos_error::path_not_found ||
              error == dos_error::file_not_found)
      << error;
  return names;
}

class DosFind : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the machine already stands when the entries
  // are added, and its searches must see what is put into the tree afterwards.
  DosFind() {
    tree.file("a.flg", "alpha");
    tree.file("b.flg");
    tree.file("ro.flg");
    tree.read_only("ro.flg");
    tree.file("file with space.flg");
    tree.file("notes.txt");
    tree.file("Makefile");
    tree.file(".hidden.flg");
    tree.file("sub/inner.txt");
    tree.dir("sub/deeper");
    tree.dir(".git");
  }
  DosTree tree;
  // Must stay below tree and above dos: members are initialised in the order of declaration, the
  // configuration comes from tree, and dos refers to a service of this machine.
  MachineFixture m{tree.config('D')};
  Dos& dos = m.machine.dos();
};

// The mask adds kinds of entries to the plain files and does not replace them: ro.flg and the rest
// come with mask 0 too. The volume bit differs, as *.* with it finds nothing.
TEST_F(DosFind, AttributeMasksChooseWhatIsFound) {
  struct Case {
    const char* pattern;
    uint8_t mask;
    // Compared with its order. Entries come in byte order of the host names, not of the short
    // ones: .git (GIT~1) and .hidden.flg lead because of the dot, and Makefile precedes a.flg
    // because capitals sort below small letters.
    Names names;
  };
  // A lone * has no extension, so it finds only MAKEFILE, while *.* finds names with and without
  // one. The dot entries appear in sub but not in the start folder.
  const Case cases[] = {
      {"*.flg", 0, {"A.FLG", "B.FLG", "FILEWI~1.FLG", "RO.FLG"}},
      {"*.FLG", dos_attr::read_only | dos_attr::archive, {"A.FLG", "B.FLG", "FILEWI~1.FLG", "RO.FLG"}},
      {"*.flg", dos_attr::hidden, {"HIDDEN~1.FLG", "A.FLG", "B.FLG", "FILEWI~1.FLG", "RO.FLG"}},
      {"*.*", 0, {"MAKEFILE", "A.FLG", "B.FLG", "FILEWI~1.FLG", "NOTES.TXT", "RO.FLG"}},
      {"*.*", dos_attr::directory, {"MAKEFILE", "A.FLG", "B.FLG", "FILEWI~1.FLG", "NOTES.TXT", "RO.FLG", "SUB"}},
      {"*.*", dos_attr::directory | dos_attr::hidden,
       {"GIT~1", "HIDDEN~1.FLG", "MAKEFILE", "A.FLG", "B.FLG", "FILEWI~1.FLG", "NOTES.TXT", "RO.FLG", "SUB"}},
      {"*", 0, {"MAKEFILE"}},
      {"?.flg", 0, {"A.FLG", "B.FLG"}},
      {"*.*", dos_attr::volume, {}},
      {"nothing.*", dos_attr::directory, {}},
      {"sub\\*.*", 0, {"INNER.TXT"}},
      {"sub\\*.*", dos_attr::directory, {".", "..", "DEEPER", "INNER.TXT"}},
      {"D:\\SUB\\DEEPER\\*.*", dos_attr::directory, {".", ".."}},
      {"sub\\deeper\\..\\*.txt", 0, {"INNER.TXT"}},
      {"sub", dos_attr::directory, {"SUB"}},
      {"sub", 0, {}},
      {"missing\\*.*", dos_attr::directory, {}},
      {"E:\\*.*", dos_attr::directory, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(find_all(dos, c.pattern, c.mask), c.names) << c.pattern << " " << int{c.mask};
}

TEST_F(DosFind, ErrorsTellWhyNothingWasFound) {
  FindData found{};
  // Each call fails for its own reason: here the directory exists but holds no match, next the
  // directory is missing, then the drive, and a|b holds a character no DOS name may have.
  EXPECT_EQ(dos.find_first("nothing.*", 0, found), dos_error::no_more_files);
  EXPECT_EQ(dos.find_first("missing\\*.*", 0, found), dos_error::path_not_found);
  EXPECT_EQ(dos.find_first("E:*.*", 0, found), dos_error::path_not_found);
  EXPECT_EQ(dos.find_first("a|b", 0, found), dos_error::file_not_found);
  EXPECT_EQ(dos.find_next(found), dos_error::no_more_files);
  FindData never_started{};
  EXPECT_EQ(dos.find_next(never_started), dos_error::no_more_files);
  ASSERT_EQ(dos.find_first("a.flg", 0, found), dos_error::none);
  EXPECT_EQ(dos.find_next(found), dos_error::no_more_files);
  EXPECT_EQ(dos.find_next(found), dos_error::no_more_files);
}

TEST_F(DosFind, TheRecordHoldsAttributesSizeAndTime) {
  // 1991-06-14 09:30:18 local time.
  std::tm local{};
  local.tm_year = 91;
  local.tm_mon = 5;
  local.tm_mday = 14;
  local.tm_hour = 9;
  local.tm_min = 30;
  local.tm_sec = 18;
  local.tm_isdst = -1;
  const std::time_t when = std::mktime(&local);
  const timeval times[2] = {{when, 0}, {when, 0}};
  ASSERT_EQ(::utimes(tree.path("a.flg").c_str(), times), 0);

  struct Case {
    const char* pattern;
    uint8_t mask;
    const char* name;
    uint8_t attributes;
  };
  const Case cases[] = {
      {"a.flg", 0, "A.FLG", dos_attr::archive},
      {"ro.flg", 0, "RO.FLG", dos_attr::archive | dos_attr::read_only},
      {"hidden~1.flg", dos_attr::hidden, "HIDDEN~1.FLG", dos_attr::archive | dos_attr::hidden},
      {"sub", dos_attr::directory, "SUB", dos_attr::directory},
      {"git~1", dos_attr::directory | dos_attr::hidden, "GIT~1", dos_attr::directory | dos_attr::hidden},
  };
  for (const Case& c : cases) {
    FindData found{};
    // Filled with x so that a missing terminator shows: without it A.FLG would read as A.FLGxxx
    // and so on.
    std::memset(found.name, 'x', sizeof found.name);
    ASSERT_EQ(dos.find_first(c.pattern, c.mask, found), dos_error::none) << c.pattern;
    EXPECT_STREQ(found.name, c.name);
    EXPECT_EQ(found.attributes, c.attributes) << c.name;
  }
  FindData found{};
  ASSERT_EQ(dos.find_first("sub\\*.*", dos_attr::directory, found), dos_error::none);
  EXPECT_STREQ(found.name, ".");
  EXPECT_EQ(found.attributes, dos_attr::directory);
  ASSERT_EQ(dos.find_next(found), dos_error::none);
  EXPECT_STREQ(found.name, "..");
  EXPECT_EQ(found.attributes, dos_attr::directory);

  ASSERT_EQ(dos.find_first("A.FLG", 0, found), dos_error::none);
  EXPECT_EQ(uint32_t{found.size}, 5u);  // a copy: in the DOS record the size is not aligned
  // Years since 1980 stand in the top seven bits, then the month in four and the day in five: 5632
  // + 192 + 14 = 5838.
  EXPECT_EQ(found.date, (11 << 9) | (6 << 5) | 14);
  // Seconds are kept in steps of two, so 18 is stored as 9: 18432 + 960 + 9 = 19401.
  EXPECT_EQ(found.time, (9 << 11) | (30 << 5) | 9);
}

TEST_F(DosFind, SearchesGoOnSideBySide) {
  FindData flags{};
  FindData texts{};
  ASSERT_EQ(dos.find_first("*.flg", 0, flags), dos_error::none);
  ASSERT_EQ(dos.find_first("sub\\*.*", dos_attr::directory, texts), dos_error::none);
  EXPECT_STREQ(flags.name, "A.FLG");
  EXPECT_STREQ(texts.name, ".");
  ASSERT_EQ(dos.find_next(flags), dos_error::none);
  EXPECT_STREQ(flags.name, "B.FLG");
  ASSERT_EQ(dos.find_next(texts), dos_error::none);
  EXPECT_STREQ(texts.name, "..");
  // A copy of the record goes on from where the copy was made.
  FindData copy = flags;
  ASSERT_EQ(dos.find_next(flags), dos_error::none);
  ASSERT_EQ(dos.find_next(copy), dos_error::none);
  // Both stood at B.FLG, so both now hold FILEWI~1.FLG. Stepping flags first must not move copy.
  EXPECT_STREQ(copy.name, flags.name);
}

TEST_F(DosFind, ManyDirectoriesSearchedInTurnStillGoOn) {
  for (int i = 0; i < 20; ++i) tree.file("many/d" + std::to_string(i) + "/x" + std::to_string(i) + ".txt");
  std::vector<FindData> searches(20);
  for (int i = 0; i < 20; ++i) {
    const std::string pattern = "many\\d" + std::to_string(i) + "\\*.*";
    ASSERT_EQ(dos.find_first(pattern.c_str(), dos_attr::directory, searches[static_cast<size_t>(i)]), dos_error::none);
  }
  // All twenty searches are started before the first is continued. Each already holds the . entry,
  // so two more steps lead to its file.
  for (int i = 0; i < 20; ++i) {
    FindData& found = searches[static_cast<size_t>(i)];
    ASSERT_EQ(dos.find_next(found), dos_error::none);  // ".."
    ASSERT_EQ(dos.find_next(found), dos_error::none);
    EXPECT_EQ(std::string(found.name), "X" + std::to_string(i) + ".TXT");
    EXPECT_EQ(dos.find_next(found), dos_error::no_more_files);
  }
}

TEST_F(DosFind, EntriesRemovedDuringASearchStillComeWithoutHarm) {
  FindData found{};
  ASSERT_EQ(dos.find_first("*.flg", 0, found), dos_error::none);
  EXPECT_STREQ(found.name, "A.FLG");
  std::filesystem::remove(tree.path("b.flg"));
  ASSERT_EQ(dos.find_next(found), dos_error::none);
  EXPECT_STREQ(found.name, "B.FLG");  // as listed when the search began
  uint16_t handle = 0;
  EXPECT_EQ(dos.open("b.flg", DosAccess::read, handle), dos_error::file_not_found);
}

TEST_F(DosFind, AGarbledRecordEndsTheSearchQuietly) {
  FindData found{};
  ASSERT_EQ(dos.find_first("*.*", dos_attr::directory, found), dos_error::none);
  // 37 is odd, so over the 256 seeds seed * 37 takes every value modulo 256, and each reserved
  // byte is altered by every possible mask. Seed 0 changes byte 1 by 11.
  for (int seed = 0; seed < 256; ++seed) {
    FindData garbled = found;
    for (size_t i = 0; i < sizeof garbled.reserved; ++i) {
      garbled.reserved[i] = static_cast<uint8_t>(garbled.reserved[i] ^ ((seed * 37 + static_cast<int>(i) * 11) & 0xFF));
    }
    // Which names come back is not checked, only that the calls return. The limit of 100 ends the
    // loop if an altered record keeps finding entries.
    for (int step = 0; step < 100 && dos.find_next(garbled) == dos_error::none; ++step) {
    }
  }
}

}  // namespace
}  // namespace pc

namespace pc {
namespace {

// A first look at the start folder: its first wildcard search shows only the chosen files (and
// every folder), a search for one name finds any file, and every later search sees them all.
TEST(DosFirstLook, OnlyTheFirstWildcardSearchOfTheStartFolderIsNarrowed) {
  DosTree tree;
  tree.file("a.flg");
  tree.file("b.flg");
  tree.file("c.txt");
  tree.dir("sub");
  MachineConfig config = tree.config('D');
  config.dos.first_look_files = {"b.flg", "c.txt"};
  MachineFixture m{config};
  Dos& dos = m.machine.dos();
  // This search names one file, so it finds the unlisted a.flg and does not use up the narrowing:
  // the next line still gets the short list, with SUB in it.
  EXPECT_EQ(find_all(dos, "a.flg", 0), (Names{"A.FLG"}));
  EXPECT_EQ(find_all(dos, "*.*", dos_attr::directory), (Names{"B.FLG", "C.TXT", "SUB"}));
  EXPECT_EQ(find_all(dos, "*.*", dos_attr::directory), (Names{"A.FLG", "B.FLG", "C.TXT", "SUB"}));
}

}  // namespace
}  // namespace pc
