// Whole-or-nothing writes: what lands, what is refused, and that a writer killed mid-write or
// given up leaves the earlier file as it was and no temporary file behind.
#include "files/atomic_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Exercises files::write_whole_file() and files::AtomicFile on real files, each test in a folder
// of its own that SetUp() makes and TearDown() removes. The tests read files back to see what
// survived, and most also compare names() with the exact list expected, so that a leftover
// temporary file fails them. They go from plain writes through refused targets to writes cut short
// by a link, by dropping the object and by SIGKILL.
class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run at the same time out of each other's
    // folders.
    folder_ = fs::temp_directory_path() / ("atomic_file_test." + std::to_string(::getpid()) + "." +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  static std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Every name in the folder, so a leftover temporary file shows.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder_)) found.push_back(entry.path().filename().string());
    // directory_iterator promises no order, so the names are sorted to match the literal lists in
    // the tests.
    std::sort(found.begin(), found.end());
    return found;
  }

  fs::path folder_;
};

TEST_F(AtomicFileTest, WritesNewFileAndReplacesOldOneLeavingNoTemporary) {
  const fs::path target = folder_ / "out.txt";
  std::string error;
  ASSERT_TRUE(files::write_whole_file(target, std::string_view("first"), error)) << error;
  EXPECT_EQ(read(target), "first");
  ASSERT_TRUE(files::write_whole_file(target, std::string_view("second, longer"), error)) << error;
  EXPECT_EQ(read(target), "second, longer");
  // Empty content must still replace the file: it stays in the folder with length zero and nothing
  // of the longer text.
  ASSERT_TRUE(files::write_whole_file(target, std::string_view(""), error)) << error;
  EXPECT_EQ(read(target), "");
  EXPECT_EQ(names(), std::vector<std::string>{"out.txt"});
}

TEST_F(AtomicFileTest, RefusesLinksAndNonFilesAndLeavesThemAlone) {
  const fs::path victim = folder_ / "victim.txt";
  std::ofstream(victim) << "keep me";
  fs::create_symlink(victim, folder_ / "link.txt");
  // The link's target does not exist; a write that followed the link would create nowhere.txt,
  // which is checked below.
  fs::create_symlink(folder_ / "nowhere.txt", folder_ / "dangling.txt");
  fs::create_directory(folder_ / "folder");
  struct Case {
    const char* name;
    const char* expected_words;
  };
  for (const Case& c : {Case{"link.txt", "symbolic link"}, Case{"dangling.txt", "symbolic link"},
                        Case{"folder", "not a regular file"}, Case{"missing/out.txt", "No such file"}}) {
    std::string error;
    EXPECT_FALSE(files::write_whole_file(folder_ / c.name, std::string_view("overwritten"), error)) << c.name;
    EXPECT_NE(error.find(c.expected_words), std::string::npos) << c.name << ": " << error;
    EXPECT_NE(error.find(c.name), std::string::npos) << "the message names the file: " << error;
  }
  EXPECT_EQ(read(victim), "keep me");
  EXPECT_FALSE(fs::exists(folder_ / "nowhere.txt"));
  EXPECT_TRUE(fs::is_symlink(folder_ / "link.txt"));
  // The exact list also shows that the refused write to missing/out.txt did not create its parent
  // folder.
  EXPECT_EQ(names(), (std::vector<std::string>{"dangling.txt", "folder", "link.txt", "victim.txt"}));
}

TEST_F(AtomicFileTest, LinkPutInPlaceDuringTheWriteIsRefusedAtCommit) {
  const fs::path target = folder_ / "out.txt";
  const fs::path victim = folder_ / "victim.txt";
  std::ofstream(victim) << "keep me";
  files::AtomicFile file(target);
  ASSERT_TRUE(file.is_open()) << file.error();
  std::fputs("new", file.stream());
  // The link appears only after the file was opened with nothing at the target, so the refusal has
  // to come from commit().
  fs::create_symlink(victim, target);
  EXPECT_FALSE(file.commit());
  EXPECT_NE(file.error().find("symbolic link"), std::string::npos) << file.error();
  EXPECT_EQ(read(victim), "keep me");
  // Here out.txt is the link itself, still in place; the temporary file is gone although the
  // commit failed.
  EXPECT_EQ(names(), (std::vector<std::string>{"out.txt", "victim.txt"}));
}

TEST_F(AtomicFileTest, AbandonedWriteLeavesEarlierFile) {
  const fs::path target = folder_ / "out.txt";
  std::ofstream(target) << "earlier";
  {
    files::AtomicFile file(target);
    ASSERT_TRUE(file.is_open()) << file.error();
    // The block ends without commit(), so the destructor has to give the write up.
    std::fputs("half of the new", file.stream());
  }
  EXPECT_EQ(read(target), "earlier");
  EXPECT_EQ(names(), std::vector<std::string>{"out.txt"});
}

// A writer killed while its file is open: the earlier file survives whole. The killed writer's
// temporary file may stay behind (nothing runs after SIGKILL), but it never has the file's name.
TEST_F(AtomicFileTest, WriterKilledMidWriteLeavesEarlierFileWhole) {
  const fs::path target = folder_ / "out.txt";
  // Much longer than one 4096-byte chunk and of another letter, so truncating or overwriting the
  // target in place would show in the comparison.
  const std::string earlier(100000, 'e');
  std::ofstream(target, std::ios::binary) << earlier;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    files::AtomicFile file(target);
    const std::string chunk(4096, 'n');
    std::fwrite(chunk.data(), 1, chunk.size(), file.stream());
    // Pushes the first chunk out of the stdio buffer before the parent is told, so the kill comes
    // when new bytes have really been written.
    std::fflush(file.stream());
    (void)::write(ready[1], "x", 1);
    // Loops without end so that the child never reaches the destructor or the rest of the test;
    // only the signal stops it.
    for (;;) {
      std::fwrite(chunk.data(), 1, chunk.size(), file.stream());
    }
  }
  ::close(ready[1]);
  char byte = 0;
  // Blocks until the child has written its first chunk. With the parent's own write end closed
  // above, a child that dies early makes read() return 0 and fails the test instead of hanging it.
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(ready[0]);
  EXPECT_EQ(read(target), earlier);
}

}  // namespace
