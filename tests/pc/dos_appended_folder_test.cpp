// A folder behind the current directory, as DOS's APPEND puts one: a bare name opened for reading
// that the current directory lacks comes from it; a name with a drive or folder, any opening for
// writing, creation and every search see the current directory alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/dos.h"
#include "pc/machine.h"
#include "support/dos_tree.h"
#include "support/machine_fixture.h"

namespace pc {
namespace {

using test::DosTree;
using test::MachineFixture;

class DosAppendedFolder : public ::testing::Test {
 protected:
  // The whole content of the file `path` opens for reading, or "(error N)".
  std::string read_whole(const char* path) {
    uint16_t handle = 0;
    if (const uint16_t error = dos.open(path, DosAccess::read, handle); error != dos_error::none) {
      return "(error " + std::to_string(error) + ")";
    }
    std::vector<uint8_t> buffer(256);
    uint16_t n = 0;
    EXPECT_EQ(dos.read(handle, buffer.data(), static_cast<uint16_t>(buffer.size()), n), dos_error::none);
    dos.close(handle);
    return std::string(buffer.begin(), buffer.begin() + n);
  }

  std::vector<std::string> found(const char* pattern) {
    std::vector<std::string> names;
    FindData record{};
    for (uint16_t error = dos.find_first(pattern, 0, record); error == dos_error::none; error = dos.find_next(record)) {
      names.emplace_back(record.name);
    }
    return names;
  }

  DosTree user;   // drive D:, the program starts in its folder "lessons"
  DosTree data;   // the data folder, on no drive
  MachineFixture m{[this] {
    user.file("lessons/MY.FLG", "mine\n");
    user.file("lessons/both.txt", "the user's");
    data.file("shapes.qav", "flags");
    data.file("both.txt", "the data's");
    data.file("a long name.flg", "long");
    MachineConfig config = user.config('D', "lessons");
    config.dos.appended_dir = data.root().string();
    return config;
  }()};
  Dos& dos = m.machine.dos();
};

TEST_F(DosAppendedFolder, ABareNameTheFolderLacksIsReadFromBehindIt) {
  const std::string not_found = "(error " + std::to_string(dos_error::file_not_found) + ")";
  const std::string no_path = "(error " + std::to_string(dos_error::path_not_found) + ")";
  struct Case {
    const char* path;
    std::string content;
  };
  const Case cases[] = {
      {"shapes.qav", "flags"},     // only behind: found there, in any case
      {"SHAPES.QAV", "flags"},
      {"MY.FLG", "mine\n"},        // the user's own
      {"both.txt", "the user's"},  // the current directory comes first
      {"ALONGN~1.FLG", "long"},    // behind, a long name has its short name there too
      {"D:shapes.qav", not_found},           // a drive or a folder named: the drive alone
      {".\\shapes.qav", not_found},
      {"\\lessons\\shapes.qav", not_found},
      {"..\\shapes.qav", not_found},
      {"missing.txt", not_found},
      {"nofolder\\x", no_path},
  };
  for (const Case& c : cases) EXPECT_EQ(read_whole(c.path), c.content) << c.path;
}

TEST_F(DosAppendedFolder, NothingIsEverWrittenBehind) {
  uint16_t handle = 0;
  EXPECT_EQ(dos.open("shapes.qav", DosAccess::write, handle), dos_error::file_not_found);
  EXPECT_EQ(dos.open("shapes.qav", DosAccess::read_write, handle), dos_error::file_not_found);
  // Creating the name makes a file of the current directory; the data folder's stays as it was.
  ASSERT_EQ(dos.create("shapes.qav", 0, handle), dos_error::none);
  uint16_t written = 0;
  const uint8_t bytes[] = {'n', 'e', 'w'};
  EXPECT_EQ(dos.write(handle, bytes, 3, written), dos_error::none);
  dos.close(handle);
  EXPECT_EQ(user.content("lessons/shapes.qav"), "new");
  EXPECT_EQ(data.content("shapes.qav"), "flags");
  EXPECT_EQ(read_whole("shapes.qav"), "new");
}

TEST_F(DosAppendedFolder, SearchesListTheCurrentDirectoryAlone) {
  EXPECT_EQ(found("*.flg"), std::vector<std::string>{"MY.FLG"});
  EXPECT_EQ(found("*.*"), (std::vector<std::string>{"MY.FLG", "BOTH.TXT"}));  // in the order of the host names
  EXPECT_EQ(found("shapes.qav"), std::vector<std::string>{});
}

}  // namespace
}  // namespace pc
