// host::sdl::run: opens the window, powers the machine on at the host's date and time (unless
// one was given), runs the program on this thread, and closes the window when it ends. Closing
// the window ends the run at once, with exit status 0, as quitting a program would.
#include "host/sdl/run.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <stdexcept>

#include "host/sdl/window_run.h"
#include "host/common/script_file.h"

namespace host::sdl {

namespace {
// The years a DOS date can hold.
constexpr int first_year = 1980;
constexpr int last_year = 2099;

bool set_in_environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

std::string display_trouble() {
  const char* display = std::getenv("DISPLAY");
  return std::string("the display ") + (display != nullptr ? display : "") + " cannot be opened";
}

// SDL's drivers that show nothing; used only when SDL_VIDEODRIVER asks for them.
bool shows_nothing(const char* driver) {
  return driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// SDL's video subsystem for the length of a run: a driver that shows a window, or none.
class VideoSession {
 public:
  VideoSession() {
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Ctrl+C in the terminal stops the process at once, even while the program computes
    // without polling (when the window's close button cannot be seen to).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool x_display = set_in_environment("DISPLAY");
    const bool wayland_display = set_in_environment("WAYLAND_DISPLAY");
    if (asked == nullptr) {
      if (!x_display && !wayland_display) return;
      // Only the display the environment names is tried (others print their own complaints).
      if (!wayland_display) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    ok_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!ok_) {
      error_ = display_trouble();
      return;
    }
    // Without a display SDL falls back on a driver that draws nowhere: the program would run
    // unseen and look hung.
    if (shows_nothing(SDL_GetCurrentVideoDriver()) && (asked == nullptr || !shows_nothing(asked))) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      ok_ = false;
      error_ = display_trouble();
    }
  }
  ~VideoSession() {
    if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
  }
  VideoSession(const VideoSession&) = delete;
  VideoSession& operator=(const VideoSession&) = delete;
  bool ok() const { return ok_; }
  // Why there is no window.
  const std::string& error() const { return error_; }

 private:
  bool ok_ = false;
  std::string error_ = "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
};
}  // namespace

pc::DateTime local_date_time() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return pc::DateTime{};
  pc::DateTime t;
  t.year = std::clamp(local.tm_year + 1900, first_year, last_year);
  t.month = local.tm_mon + 1;
  t.day = local.tm_mday;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  t.second = std::min(local.tm_sec, 59);  // a leap second is the last second of its minute
  return t;
}

pc::ProgramResult run(const Options& options, pc::ProgramMain program_main, Observer* observer) {
  VideoSession video;
  if (!video.ok()) {
    std::fprintf(stderr, "cannot open a window: %s; --pc-headless runs without one\n", video.error().c_str());
    return pc::ProgramResult{1, {}};
  }
  pc::MachineConfig config = options.machine;
  if (!options.date_given) config.power_on = local_date_time();

  std::unique_ptr<SdlHost> host;
  try {
    host = std::make_unique<SdlHost>(options, observer);
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "%s (try --pc-headless)\n", e.what());
    return pc::ProgramResult{1, {}};
  }
  std::optional<std::vector<headless::Command>> script;
  if (!options.script_path.empty() || options.timeout_s) {
    script = read_script_file(options);
    if (!script) return pc::ProgramResult{status_bad_options, {}};
  }
  pc::Machine machine(config, *host);
  ProgramArgs args(options.program_args);
  pc::ProgramResult result;
  try {
    host->attach(machine);
    if (script) host->play_script(std::move(*script), options.out_dir, timeout_us(options));
    result = pc::run_program(machine, program_main, args.argc(), args.argv());
  } catch (const WindowClosed&) {
    result = pc::ProgramResult{0, pc::text_screen_output(machine.adapter())};
  } catch (const ScriptTimedOut&) {
    result = pc::ProgramResult{status_timeout, pc::text_screen_output(machine.adapter())};
  }
  for (const std::string& e : host->script_errors()) std::fprintf(stderr, "window: %s\n", e.c_str());
  return result;
}

pc::ProgramResult run(const Options& options, pc::ProgramMain program_main) {
  return run(options, program_main, nullptr);
}

}  // namespace host::sdl
