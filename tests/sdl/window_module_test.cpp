// The window host as a module the programs load only for a window: headless runs, --help and
// --version load none of the window's libraries; a program whose module is missing says so in
// one line with status 1; and the installed, stripped programs still open their window.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/private_display.h"
#include "support/shell_command.h"

namespace host::test {
namespace {

namespace fs = std::filesystem;

class WindowModule : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("window_module_test_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs `environment program args` in dir_, its output thrown away and its stderr kept.
  Outcome run(const std::string& environment, const fs::path& program, const std::string& args) const {
    const std::string command = "cd '" + dir_.string() + "' && env " + environment + " '" + program.string() + "' " +
                                args + " >/dev/null 2>'" + (dir_ / "err.txt").string() + "' </dev/null";
    return run_shell(command, dir_ / "err.txt");
  }

  static fs::path built(const char* program) {
    return fs::path(SUITE_BINARY_DIR) / "launch" / program;
  }

  fs::path dir_;
};

// The dynamic loader names every library it opens (LD_DEBUG=files): none of the window's.
TEST_F(WindowModule, HeadlessRunsHelpAndVersionLoadNoWindowLibrary) {
  std::ofstream(dir_ / "quit.txt") << "wait 500\nkey esc\n";
  struct Case {
    const char* program;
    const char* args;
    int status;
  };
  const Case cases[] = {
      {"hoistel", "--version", 0},
      {"psdisplay", "--help", 0},
      {"psdisplay", "--pc-headless --pc-out=out --pc-script=quit.txt", 0},
      {"hoistel", "--pc-headless --pc-out=out --pc-timeout=1", 124},
  };
  for (const Case& c : cases) {
    const Outcome o = run("LD_DEBUG=files", built(c.program), c.args);
    EXPECT_EQ(o.status, c.status) << c.program << " " << c.args;
    EXPECT_NE(o.text.find("libstdc++"), std::string::npos) << "the loader's report was seen";
    for (const char* library : {"libSDL2", "libX11", "libasound", "window-host"}) {
      EXPECT_EQ(o.text.find(library), std::string::npos) << c.program << " " << c.args << " loaded " << library;
    }
  }
}

TEST_F(WindowModule, AMissingModuleIsOneLineAndStatus1) {
  // The program alone in a folder of its own, with no library folder beside it.
  fs::create_directories(dir_ / "bin");
  fs::copy_file(built("psdisplay"), dir_ / "bin" / "psdisplay");
  const Outcome o = run("DISPLAY=:0", dir_ / "bin" / "psdisplay", "");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.text.find("psdisplay: cannot open a window: the window host "), 0u) << o.text;
  EXPECT_NE(o.text.find("window-host.so is missing"), std::string::npos) << o.text;
  EXPECT_EQ(o.text.find('\n'), o.text.size() - 1) << o.text;

  // Something else in the module's place: one line too, never a crash.
  fs::create_directories(dir_ / "lib" / "hoistel_suite");
  std::ofstream(dir_ / "lib" / "hoistel_suite" / "window-host.so") << "not a library\n";
  const Outcome damaged = run("DISPLAY=:0", dir_ / "bin" / "psdisplay", "");
  EXPECT_EQ(damaged.status, 1);
  EXPECT_EQ(damaged.text.find("psdisplay: cannot open a window: the window host cannot be loaded"), 0u) << damaged.text;
  EXPECT_EQ(damaged.text.find('\n'), damaged.text.size() - 1) << damaged.text;
}

TEST_F(WindowModule, TheInstalledStrippedProgramsOpenTheirWindow) {
  const fs::path prefix = dir_ / "prefix";
  const std::string install = std::string("'") + SUITE_CMAKE_COMMAND + "' --install '" + SUITE_BINARY_DIR +
                              "' --strip --prefix '" + prefix.string() + "' >'" + (dir_ / "install.txt").string() +
                              "' 2>&1";
  ASSERT_EQ(std::system(install.c_str()), 0) << read_file(dir_ / "install.txt");
  ASSERT_TRUE(fs::is_regular_file(prefix / "lib/hoistel_suite/window-host.so"));

  PrivateDisplay display;
  ASSERT_TRUE(display.ok()) << display.error();
  // Leak checking set aside in a sanitizer build, as for the window tests in this process: the
  // window system's libraries keep allocations for the life of the process.
  const std::string environment =
      "DISPLAY=" + display.name() + " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0";
  // Each program's first screen seen in its window; the run then ends at its timeout.
  std::ofstream(dir_ / "look.txt") << "wait 1000\nsnap shown\n";
  for (const char* program : {"hoistel", "psdisplay"}) {
    const fs::path out = dir_ / (std::string(program) + "-out");
    const std::string start =
        std::string(program) == "psdisplay" ? " --pc-dir='" + (prefix / "share/psdisplay/samples").string() + "'" : "";
    const Outcome o = run(environment, prefix / "bin" / program,
                          "--pc-script=look.txt --pc-timeout=3 --pc-out='" + out.string() + "'" + start);
    EXPECT_EQ(o.status, 124) << program << ": " << o.text;
    EXPECT_EQ(read_file(out / "shown.png").substr(1, 3), "PNG") << program << ": the window's picture was written";
  }
}

}  // namespace
}  // namespace host::test
