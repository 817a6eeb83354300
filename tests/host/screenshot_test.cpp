// Screenshots of the window host on a private X server: Ctrl+F5 writes the raw picture (equal to
// the headless host's snapshot of the same program state) and the 4:3 picture with sharp pixels
// into the folder of --pc-screenshots and says where on the terminal; the program never sees the
// key. And where screenshots go when no folder is given.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "host/common/launcher.h"
#include "host/sdl/run.h"
#include "host/sdl/screenshots.h"
#include "support/leak_scope.h"
#include "support/private_display.h"
#include "support/window_programs.h"

namespace host::test {
namespace {

namespace fs = std::filesystem;

// The first test runs one program twice, headless and then in a window, and compares the pictures
// byte for byte. The headless run's picture.png is the reference. In the window run an observer
// queues the keys once g_picture_waiting is set, and the two files that appear in the folder are
// decoded and compared with it. That flag is shared by both runs, so it is cleared before each.
// The second test stands apart: it changes the process environment to steer the choice of folder
// and puts HOME and XDG_CONFIG_HOME back afterwards.
struct Rgb {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> bytes;  // 3 a pixel
};

// Decodes through libpng's simplified reader, which converts whatever format the file is stored in
// to 3 bytes a pixel, so pictures stored differently can still be compared. A file that cannot be
// opened or decoded gives nullopt.
std::optional<Rgb> read_rgb(const fs::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return std::nullopt;
  // Set before PNG_IMAGE_SIZE, which works out the buffer from this format: 320 x 200 gives 320 *
  // 3 * 200 = 192000 bytes.
  image.format = PNG_FORMAT_RGB;
  Rgb rgb;
  rgb.bytes.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgb.bytes.data(), 0, nullptr) == 0) return std::nullopt;
  rgb.width = static_cast<int>(image.width);
  rgb.height = static_cast<int>(image.height);
  return rgb;
}

// Queues a made-up key event. Pushing an event does not change SDL's own keyboard state, so the
// modifiers have to travel in the event itself.
void push_key(SDL_Window* window, SDL_Scancode scancode, SDL_Keycode sym, bool down, uint16_t mod) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.windowID = SDL_GetWindowID(window);
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = sym;
  event.key.keysym.mod = mod;
  SDL_PushEvent(&event);
}

// Once the picture is up: Ctrl+F5, then Esc to end the program.
class PressScreenshotKey : public sdl::Observer {
 public:
  // Called for presented frames; it does nothing until the picture is up and queues the whole key
  // sequence in one go, so the events are read in this order.
  void frame_presented(sdl::SdlHost& host) override {
    if (!g_picture_waiting || pressed_) return;
    SDL_Window* window = host.screen().window();
    push_key(window, SDL_SCANCODE_LCTRL, SDLK_LCTRL, true, KMOD_LCTRL);
    push_key(window, SDL_SCANCODE_F5, SDLK_F5, true, KMOD_LCTRL);
    push_key(window, SDL_SCANCODE_F5, SDLK_F5, false, KMOD_LCTRL);
    // From here on the events carry no modifier, so Esc arrives as a plain key and not as
    // Ctrl+Esc.
    push_key(window, SDL_SCANCODE_LCTRL, SDLK_LCTRL, false, KMOD_NONE);
    push_key(window, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, true, KMOD_NONE);
    push_key(window, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, false, KMOD_NONE);
    pressed_ = true;
  }

 private:
  // Keeps later frames from queueing the keys again, which would take further screenshots and
  // break the count of two files.
  bool pressed_ = false;
};

TEST(Screenshots, CtrlF5WritesTheRawAndTheFourToThreePicture) {
  PrivateDisplay display;
  ASSERT_TRUE(display.ok()) << display.error();
  // SDL reads these when it starts its video and audio, so they must be set before sdl::run.
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const fs::path work = fs::path(SUITE_BINARY_DIR) / "tests" / "host" / "screenshot_out";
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
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before the headless run reads it.
  std::ofstream(options.script_path) << "wait 300\nsnap picture\nkey esc\n";
  g_picture_waiting = false;
  ASSERT_EQ(headless::run(options, &picture_program).exit_status, picture_exit_status);
  const std::optional<Rgb> expected = read_rgb(work / "picture.png");
  ASSERT_TRUE(expected.has_value());

  options.headless = false;
  options.screenshot_dir = (work / "shots").string();
  PressScreenshotKey observer;
  g_picture_waiting = false;
  pc::ProgramResult result;
  testing::internal::CaptureStdout();
  {
    WindowSystemAllocations window_system;
    result = sdl::run(options, &picture_program, &observer);
  }
  // Taken before the assertions below, so that a failing one cannot leave stdout captured.
  const std::string terminal = testing::internal::GetCapturedStdout();
  ASSERT_EQ(result.exit_status, picture_exit_status) << "the Esc after Ctrl+F5 did not reach the program";

  std::vector<fs::path> shots;
  for (const fs::directory_entry& entry : fs::directory_iterator(work / "shots")) shots.push_back(entry.path());
  // Exactly two files also shows that releasing F5 takes no second screenshot.
  ASSERT_EQ(shots.size(), 2u);
  // "NAME-4x3.png" sorts before "NAME.png".
  std::sort(shots.begin(), shots.end());
  const fs::path raw = shots[1];
  const fs::path upscaled = shots[0];
  EXPECT_EQ(raw.filename().string().rfind("picture-", 0), 0u) << raw;
  EXPECT_EQ(upscaled.stem().string(), raw.stem().string() + "-4x3");
  EXPECT_NE(terminal.find("screenshot: " + raw.string() + " and " + upscaled.string()), std::string::npos) << terminal;

  const std::optional<Rgb> raw_rgb = read_rgb(raw);
  const std::optional<Rgb> big = read_rgb(upscaled);
  ASSERT_TRUE(raw_rgb && big);
  EXPECT_EQ(raw_rgb->width, 320);
  EXPECT_EQ(raw_rgb->height, 200);
  EXPECT_TRUE(raw_rgb->bytes == expected->bytes);
  // Each pixel 5 across and 6 down: 1600 x 1200, exactly 4:3.
  ASSERT_EQ(big->width, 1600);
  ASSERT_EQ(big->height, 1200);
  int differences = 0;
  for (int y = 0; y < big->height; ++y) {
    for (int x = 0; x < big->width; ++x) {
      // For x = 7, y = 13 the big picture's offset is (13 * 1600 + 7) * 3 = 62421, and its source
      // pixel is column 1, row 2: (2 * 320 + 1) * 3 = 1923.
      const size_t at = (static_cast<size_t>(y) * 1600 + static_cast<size_t>(x)) * 3;
      const size_t from = (static_cast<size_t>(y / 6) * 320 + static_cast<size_t>(x / 5)) * 3;
      for (size_t c = 0; c < 3; ++c) differences += big->bytes[at + c] != expected->bytes[from + c];
    }
  }
  EXPECT_EQ(differences, 0);
}

TEST(Screenshots, FolderIsTheGivenOneThenThePicturesFolderThenTheCurrentOne) {
  const fs::path work = fs::path(SUITE_BINARY_DIR) / "tests" / "host" / "screenshot_folders";
  fs::remove_all(work);
  fs::create_directories(work / "config");
  fs::create_directories(work / "Bilder");
  std::ofstream(work / "config" / "user-dirs.dirs") << "# written by a test\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  // Copied into strings because a later setenv may invalidate what getenv returned; config itself
  // is used afterwards only to tell unset from empty.
  const std::string home = std::getenv("HOME") == nullptr ? "" : std::getenv("HOME");
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::string saved_config = config == nullptr ? "" : config;
  setenv("HOME", work.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (work / "config").c_str(), 1);
  // With the variable gone, the pictures folder has to come from user-dirs.dirs, including the
  // expansion of $HOME.
  unsetenv("XDG_PICTURES_DIR");

  EXPECT_EQ(sdl::screenshot_folder("given"), fs::path("given"));
  EXPECT_EQ(sdl::screenshot_folder(""), work / "Bilder");
  // The entry in user-dirs.dirs stays, but it now names a folder that does not exist, so the
  // choice falls through to the current one.
  fs::remove(work / "Bilder");
  EXPECT_EQ(sdl::screenshot_folder(""), fs::current_path());

  setenv("HOME", home.c_str(), 1);
  if (config == nullptr) {
    unsetenv("XDG_CONFIG_HOME");
  } else {
    setenv("XDG_CONFIG_HOME", saved_config.c_str(), 1);
  }
  fs::remove_all(work);
}

}  // namespace
}  // namespace host::test
