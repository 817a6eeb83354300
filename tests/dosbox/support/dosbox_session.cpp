// Writes DOSBox's configuration and batch file, starts it, finds its window, types into it and
// takes captures. Every wait is bounded.
#include "support/dosbox_session.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace dosbox_test {

namespace fs = std::filesystem;

namespace {

// Drives one DOSBox run from outside, through xdotool and files in the work folder. The
// constructor writes the configuration and RUN.BAT first, then start() launches DOSBox and stores
// the window id in window_, which type_keys() needs to address its keys. wait_for_screen() repeats
// capture(), which presses Ctrl+F5 through type_keys() and picks the picture up from captures_,
// until compare_capture() finds no difference. A window_ still empty after the constructor's
// attempts is what sets error_.
constexpr int window_timeout_ms = 30000;
constexpr int command_timeout_ms = 10000;
constexpr int capture_file_timeout_ms = 5000;
constexpr int capture_interval_ms = 150;
constexpr int start_attempts = 3;

// A fixed pace for the emulated 386, fast enough for the sound kit's 16.6 kHz timer interrupts.
std::string configuration(const fs::path& work, const std::string& machine) {
  // The captures entry must name the same folder that captures_ holds, because capture() looks for
  // the pictures only there.
  return "[sdl]\nfullscreen=false\noutput=surface\nautolock=false\n"
         "[dosbox]\nmachine=" + machine + "\ncaptures=" + (work / "captures").string() + "\nmemsize=16\n"
         "[cpu]\ncore=normal\ncputype=386\ncycles=fixed 30000\n"
         "[mixer]\nnosound=true\n"
         "[autoexec]\nmount c " + (work / "c").string() + "\nc:\nRUN.BAT\n";
}

}  // namespace

DosboxSession::DosboxSession(const fs::path& work, const std::string& machine,
                             const std::vector<std::string>& batch_lines)
    : captures_(work / "captures") {
  fs::create_directories(captures_);
  std::ofstream(work / "dosbox.conf") << configuration(work, machine);
  {
    // The inner block closes the batch file, so its lines are written out before start() lets
    // DOSBox run it; binary mode keeps each CR LF as given.
    std::ofstream batch(work / "c" / "RUN.BAT", std::ios::binary);
    for (const std::string& line : batch_lines) batch << line << "\r\n";
  }
  // Now and then DOSBox cannot open a display that has just started: it ends at once, before
  // running anything, and is started again.
  for (int attempt = 0; attempt < start_attempts && window_.empty(); ++attempt) start(work);
  if (window_.empty()) {
    const CommandResult screen = run_command({"xdotool", "getdisplaygeometry"}, command_timeout_ms);
    const char* display = std::getenv("DISPLAY");
    error_ = "DOSBox's window did not appear on display " + std::string(display == nullptr ? "(none)" : display) +
             " (xdotool sees a screen of " + (screen.output.empty() ? "nothing" : screen.output) + "; see " +
             (work / "dosbox.log").string() + ")";
  }
}

void DosboxSession::start(const fs::path& work) {
  dosbox_ = std::make_unique<BackgroundProgram>(
      std::vector<std::string>{"dosbox", "-conf", (work / "dosbox.conf").string()}, (work / "dosbox.log").string());
  if (!dosbox_->started()) return;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(window_timeout_ms);
  while (std::chrono::steady_clock::now() < deadline) {
    const CommandResult found = run_command({"xdotool", "search", "--class", "dosbox"}, command_timeout_ms);
    if (found.ended && found.status == 0 && !found.output.empty()) {
      // xdotool prints one window id per line and the first is taken; with no newline find() gives
      // npos and substr() keeps the whole output.
      window_ = found.output.substr(0, found.output.find('\n'));
      return;
    }
    // Serves both as the 200 ms pause between searches and as the early way out: when DOSBox has
    // ended, window_ stays empty and the constructor can try again without waiting out the 30
    // seconds.
    if (dosbox_->wait_for_end(200)) return;
  }
}

bool DosboxSession::type_keys(const std::vector<std::string>& keys) {
  std::vector<std::string> command{"xdotool", "key", "--window", window_, "--delay", "80"};
  command.insert(command.end(), keys.begin(), keys.end());
  const CommandResult typed = run_command(command, command_timeout_ms);
  return typed.ended && typed.status == 0;
}

std::optional<test_png::Picture> DosboxSession::capture(const fs::path& keep_as) {
  std::error_code ignored;
  // Emptied before the key press, so that a picture found below comes from this press and not from
  // an earlier one.
  for (const fs::directory_entry& old : fs::directory_iterator(captures_)) fs::remove(old.path(), ignored);
  if (!type_keys({"ctrl+F5"})) return std::nullopt;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(capture_file_timeout_ms);
  while (std::chrono::steady_clock::now() < deadline) {
    for (const fs::directory_entry& file : fs::directory_iterator(captures_)) {
      // DOSBox writes the file in one go; a half-written one does not decode and is read again.
      if (std::optional<test_png::Picture> picture = test_png::read_png(file.path())) {
        fs::copy_file(file.path(), keep_as, fs::copy_options::overwrite_existing, ignored);
        return picture;
      }
    }
    sleep_ms(20);
  }
  return std::nullopt;
}

PictureDifference DosboxSession::wait_for_screen(const test_png::Picture& snapshot, int timeout_ms,
                                                 const fs::path& last_capture) {
  // Starts as not comparable, so a caller that checks comparable sees a failure even when no
  // capture succeeds.
  PictureDifference last;
  last.first = "no capture was taken";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  // The time is checked only between captures, so a capture begun just before the deadline still
  // runs to its own limits.
  while (std::chrono::steady_clock::now() < deadline) {
    if (std::optional<test_png::Picture> shot = capture(last_capture)) {
      last = compare_capture(*shot, snapshot);
      if (last.comparable && last.differing_pixels == 0) return last;
    }
    if (dosbox_->wait_for_end(capture_interval_ms)) break;
  }
  return last;
}

}  // namespace dosbox_test
