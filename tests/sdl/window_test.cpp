// The window host on a private X server: the window appears at the size asked for, and the
// picture read back from it, sampled at the display's resolution, is the headless host's
// snapshot of the same program state, pixel for pixel: modes 14, 4, 6 and 3; with the mouse
// pointer placed by moving the X pointer over the window; at another scale; letterboxed in a
// window resized to another shape; each drawn with GL and with SDL's software renderer. Alt+Enter
// and --pc-fullscreen switch fullscreen, which on this bare X server (no window manager) makes
// the window itself cover the display and come back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "launch/launcher.h"
#include "host/sdl/run.h"
#include "support/leak_scope.h"
#include "support/private_display.h"
#include "support/window_events.h"
#include "support/window_programs.h"
#include "support/x_window.h"
#include "tests/support/png_picture.h"

namespace host::sdl {
void PrintTo(const Size& s, std::ostream* os) { *os << s.w << "x" << s.h; }
}  // namespace host::sdl

namespace host::test {
namespace {

namespace fs = std::filesystem;

// Waits for the picture, moves the X pointer where asked, reads the window back, presses Esc.
class Capture : public sdl::Observer {
 public:
  std::optional<sdl::Point> pointer_at;  // window coordinates to move the X pointer to
  sdl::Point driver_target;              // where the driver should then have it
  std::optional<sdl::Size> resize_to;    // resize the window first

  bool window_shown = false;
  sdl::Size window_size;
  std::string title;
  std::string renderer;
  test_png::Picture picture;  // the window shows no transparency: every pixel opaque

  void frame_presented(sdl::SdlHost& host) override {
    if (!g_picture_waiting || done_) return;
    SDL_Window* window = host.screen().window();
    if (resize_to) {
      sdl::Size now;
      SDL_GetWindowSize(window, &now.w, &now.h);
      if (!(now == *resize_to)) {
        if (!resized_) SDL_SetWindowSize(window, resize_to->w, resize_to->h);
        resized_ = true;
        return;  // the new size brings another frame
      }
    }
    if (pointer_at) {
      const pc::MouseState s = host.machine().mouse().state();
      if (s.x != driver_target.x || s.y != driver_target.y) {
        if (!warped_) SDL_WarpMouseInWindow(window, pointer_at->x, pointer_at->y);
        warped_ = true;
        return;  // the move arrives as an event; the pointer's new place brings another frame
      }
    }
    window_shown = (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) != 0;
    SDL_GetWindowSize(window, &window_size.w, &window_size.h);
    title = SDL_GetWindowTitle(window);
    renderer = host.screen().renderer_name();
    sdl::Size size;
    picture.pixels = host.read_back_picture(size);
    for (uint32_t& pixel : picture.pixels) pixel |= 0xFF000000u;
    picture.width = size.w;
    picture.height = size.h;
    press_key(window, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    done_ = true;
  }

 private:
  bool warped_ = false;
  bool resized_ = false;
  bool done_ = false;
};

struct WindowCase {
  const char* name;
  uint8_t mode;
  bool pointer = false;
  int scale = 0;
  std::optional<sdl::Size> resize_to = std::nullopt;
  sdl::Size window{960, 720};
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

// One private X server for each suite of window tests, and SDL pointed at it with no sound.
template <typename Param>
class OnPrivateDisplay : public ::testing::TestWithParam<Param> {
 protected:
  static void SetUpTestSuite() {
    display_ = new PrivateDisplay();
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  static void TearDownTestSuite() {
    delete display_;
    display_ = nullptr;
  }
  static inline PrivateDisplay* display_ = nullptr;
};

// The two ways the window host draws: with GL (here Mesa's software rasteriser, standing in for
// a graphics processor) and with SDL's software renderer, which it chooses when GL would only be
// a software rasteriser.
const char* const renderers[] = {"opengl", "software"};

// Makes the window host draw with `renderer` (SDL_RENDER_DRIVER is the user's way to choose).
void use_renderer(const char* renderer) { setenv("SDL_RENDER_DRIVER", renderer, 1); }

class WindowTest : public OnPrivateDisplay<std::tuple<WindowCase, const char*>> {
 protected:
  const WindowCase& GetParam() const { return std::get<0>(OnPrivateDisplay::GetParam()); }
  const char* renderer() const { return std::get<1>(OnPrivateDisplay::GetParam()); }

  void SetUp() override {
    ASSERT_TRUE(display_->ok()) << display_->error();
    use_renderer(renderer());
    out_dir_ = fs::path(SUITE_BINARY_DIR) / "tests" / "sdl" / "window_out" / GetParam().name / renderer();
    fs::remove_all(out_dir_);
    fs::create_directories(out_dir_);
    g_picture_mode = GetParam().mode;
    g_show_pointer = GetParam().pointer;
  }

  Options options() const {
    Options o;
    o.program_args = {"picture"};
    o.machine.dos.start_dir = out_dir_.string();
    o.scale = GetParam().scale;
    return o;
  }

  fs::path out_dir_;
};


// The driver position the test puts the pointer at, and the window pixel that shows it in the
// default 960 x 720 window.
constexpr sdl::Point pointer_driver{100, 50};
constexpr sdl::Point pointer_window{150, 180};

TEST_P(WindowTest, WindowShowsTheHeadlessSnapshot) {
  // The headless host's snapshot of the program waiting for its key.
  Options headless = options();
  headless.headless = true;
  headless.out_dir = out_dir_.string();
  headless.script_path = (out_dir_ / "script.txt").string();
  {
    std::ofstream script(headless.script_path);
    script << "wait 300\n";
    if (GetParam().pointer) script << "mouse " << pointer_driver.x << " " << pointer_driver.y << "\nwait 50\n";
    script << "snap picture\nkey esc\n";
  }
  g_picture_waiting = false;
  const pc::ProgramResult headless_result = headless::run(headless, &picture_program);
  ASSERT_EQ(headless_result.exit_status, picture_exit_status);
  const std::optional<test_png::Picture> expected = test_png::read_png(out_dir_ / "picture.png");
  ASSERT_TRUE(expected.has_value());

  // The same program in the window.
  Capture capture;
  if (GetParam().pointer) {
    capture.pointer_at = pointer_window;
    capture.driver_target = pointer_driver;
  }
  capture.resize_to = GetParam().resize_to;
  g_picture_waiting = false;
  pc::ProgramResult window_result;
  {
    WindowSystemAllocations window_system;
    window_result = sdl::run(options(), &picture_program, &capture);
  }
  ASSERT_EQ(window_result.exit_status, picture_exit_status) << "the program saw no key: no frame was read back";
  EXPECT_TRUE(capture.window_shown);
  EXPECT_EQ(capture.window_size, GetParam().window);
  EXPECT_EQ(capture.title, "picture");
  EXPECT_EQ(capture.renderer, renderer());
  EXPECT_EQ(window_result.text_output, headless_result.text_output);

  ASSERT_EQ(capture.picture.width, expected->width);
  ASSERT_EQ(capture.picture.height, expected->height);
  ASSERT_EQ(capture.picture.pixels.size(), expected->pixels.size());
  size_t differing = 0;
  size_t first = 0;
  for (size_t i = 0; i < expected->pixels.size(); ++i) {
    if (capture.picture.pixels[i] != expected->pixels[i]) {
      if (differing == 0) first = i;
      ++differing;
    }
  }
  const int w = expected->width;
  EXPECT_EQ(differing, 0u) << "first at (" << first % static_cast<size_t>(w) << ", " << first / static_cast<size_t>(w)
                           << "): window " << std::hex << capture.picture.pixels[first] << ", headless "
                           << expected->pixels[first];
  // The picture is not blank: the comparison means something.
  size_t lit = 0;
  for (uint32_t argb : expected->pixels) lit += (argb & 0xFFFFFFu) != 0;
  EXPECT_GT(lit, expected->pixels.size() / 20);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, WindowTest,
    ::testing::Combine(::testing::Values(WindowCase{"mode14", 14}, WindowCase{"mode4", 4}, WindowCase{"mode6", 6}, WindowCase{"mode3", 3},
                                         WindowCase{"mode14_pointer", 14, true}, WindowCase{"mode4_pointer", 4, true},
                                         WindowCase{"mode4_scale_2", 4, false, 2, std::nullopt, {640, 480}},
                                         WindowCase{"mode14_wide", 14, false, 0, sdl::Size{1200, 720}, {1200, 720}},
                                         WindowCase{"mode6_tall", 6, false, 0, sdl::Size{960, 900}, {960, 900}},
                                         WindowCase{"mode3_wide", 3, false, 0, sdl::Size{1240, 720}, {1240, 720}}),
                       ::testing::ValuesIn(renderers)),
    [](const ::testing::TestParamInfo<std::tuple<WindowCase, const char*>>& param_info) {
      return std::string(std::get<0>(param_info.param).name) + "_" + std::get<1>(param_info.param);
    });

// Presses Alt+Enter twice, noting whether the window is fullscreen before and after each, its
// size, and the size the X server gives it.
class FullscreenToggle : public sdl::Observer {
 public:
  std::vector<bool> states;
  std::vector<sdl::Size> sizes;
  std::vector<sdl::Size> x_sizes;
  std::string renderer;

  void frame_presented(sdl::SdlHost& host) override {
    if (!g_picture_waiting || states.size() == 3) return;
    SDL_Window* window = host.screen().window();
    const bool full = host.screen().fullscreen();
    if (!states.empty() && full == states.back()) return;  // the toggle has not come through yet
    states.push_back(full);
    sdl::Size size;
    SDL_GetWindowSize(window, &size.w, &size.h);
    sizes.push_back(size);
    x_sizes.push_back(x_window_size(window));
    renderer = host.screen().renderer_name();
    if (states.size() == 3) {
      press_key(window, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
      return;
    }
    push_key(window, SDL_SCANCODE_LALT, SDLK_LALT, true);
    push_key(window, SDL_SCANCODE_RETURN, SDLK_RETURN, true, KMOD_LALT);
    push_key(window, SDL_SCANCODE_RETURN, SDLK_RETURN, false, KMOD_LALT);
    push_key(window, SDL_SCANCODE_LALT, SDLK_LALT, false);
  }
};

class FullscreenTest : public OnPrivateDisplay<bool> {
 protected:
};


TEST_P(FullscreenTest, AltEnterTogglesFullscreenAndNeverReachesTheProgram) {
  ASSERT_TRUE(display_->ok()) << display_->error();
  const bool start_fullscreen = GetParam();
  // The host's own choice of renderer (software, on this server, whose GL is a rasteriser).
  unsetenv("SDL_RENDER_DRIVER");
  Options o;
  o.program_args = {"picture"};
  o.fullscreen = start_fullscreen;
  g_picture_mode = 6;
  g_show_pointer = false;
  g_picture_waiting = false;
  FullscreenToggle toggle;
  // The program ends on its first key: Alt+Enter must not be one.
  pc::ProgramResult result;
  {
    WindowSystemAllocations window_system;
    result = sdl::run(o, &picture_program, &toggle);
  }
  EXPECT_EQ(result.exit_status, picture_exit_status);
  EXPECT_EQ(toggle.states, (std::vector<bool>{start_fullscreen, !start_fullscreen, start_fullscreen}));
  // There is no window manager here: the window itself covers the display, and comes back to
  // its own size, and the X server agrees, so the picture is drawn for the size it has.
  const sdl::Size windowed{960, 720};
  const sdl::Size display{PrivateDisplay::width, PrivateDisplay::height};
  const std::vector<sdl::Size> expected = start_fullscreen ? std::vector<sdl::Size>{display, windowed, display}
                                                           : std::vector<sdl::Size>{windowed, display, windowed};
  EXPECT_EQ(toggle.sizes, expected);
  EXPECT_EQ(toggle.x_sizes, expected);
  EXPECT_EQ(toggle.renderer, "software");
}

INSTANTIATE_TEST_SUITE_P(StartingState, FullscreenTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param_info) {
                           return std::string(param_info.param ? "fullscreen_option" : "windowed");
                         });

}  // namespace
}  // namespace host::test
