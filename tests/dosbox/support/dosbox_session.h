// One DOSBox run under the test's private X server: a folder mounted as C:, a batch file run from
// it, keys typed into DOSBox's window with xdotool, and screen captures (Ctrl+F5) taken until
// one shows the expected screen.
#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/processes.h"
#include "support/screen_picture.h"

namespace dosbox_test {

class DosboxSession {
 public:
  // Runs C:\RUN.BAT (written from batch_lines) on a DOSBox machine of the given type
  // ("svga_s3", "ega", "cga"), with work/c as C: (it must exist). The configuration, DOSBox's
  // log and its captures go to work too.
  DosboxSession(const std::filesystem::path& work, const std::string& machine,
                const std::vector<std::string>& batch_lines);

  // Empty when DOSBox runs and its window was found; otherwise what went wrong.
  const std::string& error() const { return error_; }

  // Types X key names ("space", "F4", "Escape", "Down", "Return", "y") into the window.
  bool type_keys(const std::vector<std::string>& keys);

  // Captures the screen until a capture equals the snapshot or timeout_ms has passed; returns
  // the last comparison and keeps the last capture at last_capture.
  PictureDifference wait_for_screen(const test_png::Picture& snapshot, int timeout_ms,
                                    const std::filesystem::path& last_capture);

  // Waits for DOSBox to end (the batch file's last line is EXIT).
  bool wait_for_end(int timeout_ms) { return dosbox_->wait_for_end(timeout_ms); }

 private:
  // Starts DOSBox and looks for its window; window_ stays empty when none appeared.
  void start(const std::filesystem::path& work);
  std::optional<test_png::Picture> capture(const std::filesystem::path& keep_as);

  std::filesystem::path captures_;
  std::string window_;
  std::string error_;
  std::unique_ptr<BackgroundProgram> dosbox_;
};

}  // namespace dosbox_test
