// Screenshots of the window host on a private X server: Ctrl+F5 writes the raw picture (equal to
// the headless host's snapshot of the same program state) and the 4:3 picture with sharp pixels
// into the folder of --pc-screenshots and says where on the terminal; the program never sees the
// key. And where screenshots go when no folder is given.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "launch/launcher.h"
#include "host/headless/headless_host.h"
#include "host/sdl/run.h"
#include "host/sdl/screenshots.h"
#include "support/leak_scope.h"
#include "support/private_display.h"
#include "support/window_events.h"
#include "support/window_programs.h"
#include "tests/support/png_picture.h"

namespace host::test {
namespace {

namespace fs = std::filesystem;

// Once the picture is up: Ctrl+F5, then Esc to end the program.
class PressScreenshotKey : public sdl::Observer {
 public:
  // Called for each frame, so it waits until the program reports its picture is up and then pushes
  // the keys only once.
  void frame_presented(sdl::SdlHost& host) override {
    if (!g_picture_waiting || pressed_) return;
    SDL_Window* window = host.screen().window();
    push_key(window, SDL_SCANCODE_LCTRL, SDLK_LCTRL, true, KMOD_LCTRL);
    push_key(window, SDL_SCANCODE_F5, SDLK_F5, true, KMOD_LCTRL);
    push_key(window, SDL_SCANCODE_F5, SDLK_F5, false, KMOD_LCTRL);
    // Ctrl comes up before Esc is pressed, so that the program gets a plain Esc and not Ctrl+Esc.
    push_key(window, SDL_SCANCODE_LCTRL, SDLK_LCTRL, false, KMOD_NONE);
    press_key(window, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    pressed_ = true;
  }

 private:
  // Without this, later frames could push Ctrl+F5 again and leave more than the two files the test
  // counts.
  bool pressed_ = false;
};

TEST(Screenshots, CtrlF5WritesTheRawAndTheFourToThreePicture) {
  PrivateDisplay display;
  ASSERT_TRUE(display.ok()) << display.error();
  // SDL reads these when it starts its video and audio, so they have to be set before the window
  // host runs.
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const fs::path work = fs::path(SUITE_BINARY_DIR) / "tests" / "sdl" / "screenshot_out";
  // Pictures left by an earlier run would upset the count of files below.
  fs::remove_all(work);
  fs::create_directories(work / "shots");
  g_picture_mode = 4;  // 320 x 200
  g_show_pointer = false;

  Options options;
  options.program_args = {"picture"};
  options.machine.dos.start_dir = work.string();
  options.headless = true;
  options.out_dir = work.string();
  options.script_path = (work / "script.txt").string();
  // The temporary stream closes at the end of this statement, so the script is completely on disk
  // before the headless run reads it. Its snap line writes picture.png, the reference for both
  // screenshots.
  std::ofstream(options.script_path) << "wait 300\nsnap picture\nkey esc\n";
  g_picture_waiting = false;
  ASSERT_EQ(headless::run(options, &picture_program).exit_status, picture_exit_status);
  const std::optional<test_png::Picture> expected = test_png::read_png(work / "picture.png");
  ASSERT_TRUE(expected.has_value());

  options.headless = false;
  options.screenshot_dir = (work / "shots").string();
  PressScreenshotKey observer;
  // Reset again so that a value left by the headless run cannot make the observer press its keys
  // before this run's picture is up.
  g_picture_waiting = false;
  pc::ProgramResult result;
  // Capturing starts before the run because the line naming the files is printed during it.
  testing::internal::CaptureStdout();
  {
    WindowSystemAllocations window_system;
    result = sdl::run(options, &picture_program, &observer);
  }
  const std::string terminal = testing::internal::GetCapturedStdout();
  ASSERT_EQ(result.exit_status, picture_exit_status) << "the Esc after Ctrl+F5 did not reach the program";

  std::vector<fs::path> shots;
  for (const fs::directory_entry& entry : fs::directory_iterator(work / "shots")) shots.push_back(entry.path());
  ASSERT_EQ(shots.size(), 2u);
  // "NAME-4x3.png" sorts before "NAME.png".
  std::sort(shots.begin(), shots.end());
  // A directory is listed in no fixed order, hence the sort; '-' (0x2D) comes before '.' (0x2E),
  // which puts the 4:3 picture first.
  const fs::path raw = shots[1];
  const fs::path upscaled = shots[0];
  // rfind with position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(raw.filename().string().rfind("picture-", 0), 0u) << raw;
  EXPECT_EQ(upscaled.stem().string(), raw.stem().string() + "-4x3");
  EXPECT_NE(terminal.find("screenshot: " + raw.string() + " and " + upscaled.string()), std::string::npos) << terminal;

  const std::optional<test_png::Picture> raw_picture = test_png::read_png(raw);
  const std::optional<test_png::Picture> big = test_png::read_png(upscaled);
  ASSERT_TRUE(raw_picture && big);
  EXPECT_EQ(raw_picture->width, 320);
  EXPECT_EQ(raw_picture->height, 200);
  EXPECT_TRUE(raw_picture->pixels == expected->pixels);
  // Each pixel 5 across and 6 down: 1600 x 1200, exactly 4:3.
  ASSERT_EQ(big->width, 1600);
  ASSERT_EQ(big->height, 1200);
  // Mismatches are counted and checked once, so a wrong picture gives one failure and not up to
  // 1,920,000.
  int differences = 0;
  for (int y = 0; y < big->height; ++y) {
    for (int x = 0; x < big->width; ++x) {
      const size_t at = static_cast<size_t>(y) * 1600 + static_cast<size_t>(x);
      // Integer division finds the source pixel of each block: the last one, x 1599 and y 1199,
      // gives 319 and 199, index 199 * 320 + 319 = 63999, the last of the 320 x 200 picture.
      const size_t from = static_cast<size_t>(y / 6) * 320 + static_cast<size_t>(x / 5);
      differences += big->pixels[at] != expected->pixels[from];
    }
  }
  EXPECT_EQ(differences, 0);
}

// A name at which a dangling link stands is taken: the screenshot goes under another name and
// nothing is written through the link.
TEST(Screenshots, ADanglingLinkAtTheNameIsNotWrittenThrough) {
  const fs::path work = fs::path(SUITE_BINARY_DIR) / "tests" / "sdl" / "screenshot_links";
  fs::remove_all(work);
  fs::create_directories(work / "shots");
  // Links for this second and the next two, in case the second turns meanwhile.
  const std::time_t now = std::time(nullptr);
  for (std::time_t t = now; t < now + 3; ++t) {
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    // The stamp has to match the names that Screenshots picks, or the links would stand where no
    // screenshot is ever tried.
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    for (const char* suffix : {".png", "-4x3.png"}) {
      const std::string name = std::string("picture-") + stamp + suffix;
      // The target does not exist. A check that follows links would call such a name free, and
      // opening it for writing would create the target file.
      fs::create_symlink(work / ("target-" + name), work / "shots" / name);
    }
  }
  headless::HeadlessHost host({}, work.string(), std::nullopt);
  pc::Machine machine(pc::MachineConfig{}, host);
  // The machine needs the host to be built, so the host learns of the machine only afterwards.
  host.attach(machine);
  // Takes the message about the saved files; a tmpfile disappears when it is closed.
  std::FILE* terminal = std::tmpfile();
  ASSERT_NE(terminal, nullptr);
  EXPECT_TRUE(sdl::Screenshots((work / "shots").string(), "picture", terminal).save(machine));
  std::fclose(terminal);
  int written = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(work / "shots")) {
    // is_symlink looks at the entry itself and not its target, so the planted links are passed
    // over and only real files count.
    if (!entry.is_symlink()) {
      ++written;
      EXPECT_TRUE(test_png::read_png(entry.path()).has_value()) << entry.path();
    }
  }
  // The raw picture and the 4:3 one.
  EXPECT_EQ(written, 2);
  // The links point into this folder, so a write through one would show up here as a target- file.
  for (const fs::directory_entry& entry : fs::directory_iterator(work)) {
    EXPECT_EQ(entry.path().filename().string().rfind("target-", 0), std::string::npos) << entry.path();
  }
  fs::remove_all(work);
}

TEST(Screenshots, FolderIsTheGivenOneThenThePicturesFolderThenTheCurrentOne) {
  const fs::path work = fs::path(SUITE_BINARY_DIR) / "tests" / "sdl" / "screenshot_folders";
  fs::remove_all(work);
  fs::create_directories(work / "config");
  fs::create_directories(work / "Bilder");
  // The entry is written with $HOME, which must be expanded; HOME is set to the work folder below,
  // so it means work / "Bilder".
  std::ofstream(work / "config" / "user-dirs.dirs") << "# written by a test\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  const std::string home = std::getenv("HOME") == nullptr ? "" : std::getenv("HOME");
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // Copied into a string because the pointer from getenv may no longer be valid once the variable
  // is changed. Afterwards config serves only to tell whether it was set.
  const std::string saved_config = config == nullptr ? "" : config;
  setenv("HOME", work.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (work / "config").c_str(), 1);
  // Keeps a value from the tester's own environment out of the result.
  unsetenv("XDG_PICTURES_DIR");

  EXPECT_EQ(sdl::screenshot_folder("given"), fs::path("given"));
  EXPECT_EQ(sdl::screenshot_folder(""), work / "Bilder");
  // The file still names this folder, but it no longer exists, so the current folder is used.
  fs::remove(work / "Bilder");
  EXPECT_EQ(sdl::screenshot_folder(""), fs::current_path());

  setenv("HOME", home.c_str(), 1);
  // A variable that was not set is removed again and not left behind as an empty one.
  if (config == nullptr) {
    unsetenv("XDG_CONFIG_HOME");
  } else {
    setenv("XDG_CONFIG_HOME", saved_config.c_str(), 1);
  }
  fs::remove_all(work);
}

}  // namespace
}  // namespace host::test
