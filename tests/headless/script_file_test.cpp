// The script as a file: a FIFO, a device, a folder or an endless file is refused by the option
// check without being opened (so nothing waits on it), and a script larger than the limit is
// never read whole.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <cstdlib>

#include "host/common/options.h"
#include "host/headless/script_file.h"

namespace host::headless {
namespace {

namespace fs = std::filesystem;

class ScriptFile : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("script_file_test_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "folder");
    std::ofstream(dir_ / "good.txt") << "wait 10\n";
    std::ofstream(dir_ / "huge.txt") << std::string(max_script_bytes + 1, '#');
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The option check's message for --pc-script=path, run where a hang would fail the test.
  std::optional<std::string> check(const std::string& path) const {
    Options options;
    options.headless = true;
    options.out_dir = (dir_ / "out").string();
    options.script_path = path;
    auto pending = std::async(std::launch::async, [options] { return check_options(options); });
    if (pending.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
      ADD_FAILURE() << "the check of " << path << " blocked";
      std::quick_exit(1);  // the check's thread cannot be ended otherwise
    }
    return pending.get();
  }

  fs::path dir_;
};

TEST_F(ScriptFile, TheOptionCheckRefusesWhatIsNoScriptWithoutOpeningIt) {
  struct Case {
    std::string path;
    const char* says;
  };
  const Case cases[] = {
      {"/dev/zero", "not a regular file"},
      {(dir_ / "fifo").string(), "not a regular file"},
      {(dir_ / "folder").string(), "a folder, not a file"},
      {(dir_ / "missing.txt").string(), "no such file"},
      {(dir_ / "huge.txt").string(), "longer than 1024 KiB"},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> refused = check(c.path);
    ASSERT_TRUE(refused.has_value()) << c.path;
    EXPECT_EQ(refused->rfind("bad machine option --pc-script=" + c.path + ": ", 0), 0u) << *refused;
    EXPECT_NE(refused->find(c.says), std::string::npos) << *refused;
  }
  EXPECT_FALSE(check((dir_ / "good.txt").string()).has_value());
}

TEST_F(ScriptFile, ReadingRefusesAFileThatIsNoLongerAScript) {
  std::string error;
  EXPECT_EQ(read_script_file((dir_ / "good.txt").string(), error), std::optional<std::string>("wait 10\n")) << error;
  // The FIFO is opened without waiting for a writer, then refused.
  for (const char* name : {"fifo", "folder", "huge.txt"}) {
    EXPECT_FALSE(read_script_file((dir_ / name).string(), error).has_value()) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
  EXPECT_FALSE(read_script_file("/dev/zero", error).has_value());
}

}  // namespace
}  // namespace host::headless
