// The two programs as a user starts them: --help, -h and --version answered by the host without a
// display, the game's start-up failure on the terminal with status 1, a headless run with nothing
// to do that ends, and an installed tree under a temporary prefix that runs from another folder.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace host::test {
namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

class CommandLine : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("command_line_test_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "elsewhere");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs `program args` in `folder` with no display and no sound device named.
  Outcome run(const fs::path& program, const std::string& args, const fs::path& folder) const {
    const std::string command = "cd '" + folder.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY '" + program.string() +
                                "' " + args + " >'" + (dir_ / "out.txt").string() + "' 2>'" +
                                (dir_ / "err.txt").string() + "' </dev/null";
    const int raw = std::system(command.c_str());
    Outcome o;
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    o.out = read_file(dir_ / "out.txt");
    o.err = read_file(dir_ / "err.txt");
    return o;
  }

  static fs::path built(const char* program) {
    return fs::path(SUITE_BINARY_DIR) / "launch" / program;
  }

  fs::path dir_;
};

TEST_F(CommandLine, HelpAndVersionAreAnsweredBeforeTheProgramStarts) {
  struct Case {
    const char* program;
    const char* args;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"hoistel", "--help", {"Usage: hoistel", "--pc-timeout=SECONDS", "--pc-headless", "NM", "F1 help", "shapes.qav",
                             "share/hoistel", "--version"}},
      {"hoistel", "S -h nm", {"Usage: hoistel", "--pc-adapter="}},
      {"hoistel", "--pc-help", {"Usage: hoistel"}},
      {"psdisplay", "--help", {"Usage: psdisplay", "--pc-dir=PATH", "Esc", ".PFN", "share/psdisplay"}},
      {"hoistel", "--version", {"hoistel 1."}},
      {"psdisplay", "--version", {"psdisplay 1."}},
  };
  for (const Case& c : cases) {
    const Outcome o = run(built(c.program), c.args, dir_ / "elsewhere");
    EXPECT_EQ(o.status, 0) << c.program << " " << c.args << "\n" << o.err;
    EXPECT_EQ(o.err, "") << c.program << " " << c.args;
    for (const std::string& text : c.shown) EXPECT_NE(o.out.find(text), std::string::npos) << c.args << ": " << text;
  }
}

// The DOS program ends with status 0 whatever happens; the host says when the game could not
// start, and where it looked for its data.
TEST_F(CommandLine, TheGamesStartUpFailureReachesTheTerminalWithStatus1) {
  // A folder with flags of its own but no large letters: the data folder stays out of it.
  fs::create_directories(dir_ / "partial");
  fs::copy_file(fs::path(SUITE_SOURCE_DIR) / "game/data/shapes.qav", dir_ / "partial" / "shapes.qav");
  Outcome o = run(built("hoistel"), "--pc-headless --pc-dir='" + (dir_ / "partial").string() + "' --pc-out=out", dir_);
  EXPECT_EQ(o.status, 1) << o.err;
  EXPECT_NE(o.err.find("hoistel: Can't open ALPHA.QAV (the game looked in " + (dir_ / "partial").string() + ";"),
            std::string::npos)
      << o.err;

  o = run(built("hoistel"), "--pc-headless --pc-adapter=mda --pc-out=out", dir_);
  EXPECT_EQ(o.status, 1) << o.err;
  EXPECT_NE(o.out.find("Sorry, but you must have a standard graphics card to play."), std::string::npos) << o.out;
  EXPECT_NE(o.err.find("graphics adapter"), std::string::npos) << o.err;
}

TEST_F(CommandLine, AHeadlessRunWithNothingToDoEnds) {
  const Outcome o = run(built("psdisplay"), "--pc-headless --pc-out=out", dir_ / "elsewhere");
  EXPECT_EQ(o.status, 125) << o.err;
  EXPECT_NE(o.err.find("waiting for input"), std::string::npos) << o.err;
  EXPECT_TRUE(fs::exists(dir_ / "elsewhere" / "out" / "idle.png"));
}

TEST_F(CommandLine, AnInstalledTreeRunsTheGameFromAnotherFolder) {
  const fs::path prefix = dir_ / "prefix";
  const std::string install = std::string("'") + SUITE_CMAKE_COMMAND + "' --install '" + SUITE_BINARY_DIR +
                              "' --prefix '" + prefix.string() + "' >'" + (dir_ / "install.txt").string() + "' 2>&1";
  ASSERT_EQ(std::system(install.c_str()), 0) << read_file(dir_ / "install.txt");
  for (const char* file : {"bin/hoistel", "bin/psdisplay", "share/hoistel/shapes.qav", "share/hoistel/alpha.qav",
                           "share/hoistel/qav.sez", "share/hoistel/sample.flg", "share/psdisplay/samples/SKY.PNG",
                           "share/man/man6/hoistel.6", "share/man/man1/psdisplay.1",
                           "share/applications/hoistel.desktop", "share/applications/psdisplay.desktop",
                           "share/icons/hicolor/48x48/apps/hoistel.png", "share/icons/hicolor/128x128/apps/psdisplay.png"}) {
    EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
  }
  EXPECT_EQ(read_file(prefix / "share/icons/hicolor/48x48/apps/hoistel.png").substr(1, 3), "PNG");

  // Title, a look at the first flag, then Esc and Y: the farewell on the terminal, status 0.
  std::ofstream(dir_ / "elsewhere" / "play.txt") << "wait 3000\nkey space\nwait 2000\nsnap play\nkey esc\nwait 500\nkey y\n";
  Outcome o = run(prefix / "bin" / "hoistel", "--pc-headless --pc-script=play.txt --pc-out=out", dir_ / "elsewhere");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("Keep those flags flying."), std::string::npos) << o.out;
  EXPECT_TRUE(fs::exists(dir_ / "elsewhere" / "out" / "play.png"));
  EXPECT_NE(read_file(dir_ / "elsewhere" / "out" / "trace.txt").find(" samples "), std::string::npos)
      << "the installed speech was found and spoken";

  // Started with --pc-dir=. in a folder of the learner's own message files, the game finds its
  // data behind that folder and writes nothing into the data folder.
  const auto data_state = [&] {
    std::string state;
    for (const fs::directory_entry& e : fs::directory_iterator(prefix / "share/hoistel")) {
      state += e.path().filename().string() + " " + std::to_string(e.file_size()) + " " +
               std::to_string(e.last_write_time().time_since_epoch().count()) + "\n";
    }
    return state;
  };
  const std::string data_before = data_state();
  std::ofstream(dir_ / "elsewhere" / "MY.FLG") << "AB/mine\n";
  o = run(prefix / "bin" / "hoistel", "--pc-headless --pc-dir=. --pc-script=play.txt --pc-out=out", dir_ / "elsewhere");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("Keep those flags flying."), std::string::npos) << o.out;
  EXPECT_EQ(data_state(), data_before);

  std::ofstream(dir_ / "elsewhere" / "list.txt") << "wait 1000\nsnap list\nkey esc\n";
  o = run(prefix / "bin" / "psdisplay",
          "--pc-headless --pc-dir='" + (prefix / "share/psdisplay/samples").string() + "' --pc-script=list.txt --pc-out=out",
          dir_ / "elsewhere");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_TRUE(fs::exists(dir_ / "elsewhere" / "out" / "list.png"));
}

}  // namespace
}  // namespace host::test
