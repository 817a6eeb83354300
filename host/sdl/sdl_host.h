// The window host: the machine's clock on real time, paced by the real-time hosts' one rule
// (host/common/paced_host.h) with sleeps that wait on the window system's events, the host's keys
// and mouse fed to the machine, and its sounds to the audio device. Each wake pumps the window
// system's queue once.
// Everything here runs on the program's thread, inside the machine's calls to the Host interface.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/common/options.h"
#include "host/sdl/audio_output.h"
#include "host/sdl/keyboard_input.h"
#include "host/sdl/machine_clock.h"
#include "host/sdl/screen.h"
#include "host/sdl/screenshots.h"
#include "host/common/paced_host.h"
#include "pc/host.h"
#include "pc/machine.h"

namespace host::sdl {

class SdlHost;

// Looks on while a program runs in the window (tests and benchmarks). Called on the program's
// thread.
class Observer {
 public:
  virtual ~Observer() = default;
  // A frame was presented: SDL_RenderPresent has returned.
  virtual void frame_presented(SdlHost& host) { (void)host; }
};

// The user closed the window: the run ends at once, whatever the program was doing.
struct WindowClosed {};


class SdlHost final : public PacedHost {
 public:
  // How long before the tick count's next step the program starts.
  static constexpr uint64_t tick_lead_us = 2000;
  // Sleeps last at most this long (longer than the slowest tick); events are pumped at least
  // every pump interval while the program runs; frames are presented at most every frame interval.
  static constexpr Pacing pacing{100000, 1000, 8000};

  SdlHost(const Options& options, Observer* observer);
  ~SdlHost() override;

  void attach(pc::Machine& machine);

  uint64_t now_us() override { return clock_.now_us(); }
  void speaker_changed(const pc::SpeakerState& state, uint64_t at_us) override;
  void samples_played(const uint8_t* samples, size_t count, uint64_t at_us) override;

  pc::Machine& machine() { return *machine_; }
  Screen& screen() { return *screen_; }
  const AudioOutput& audio() const { return *audio_; }
  // The picture the window shows, at the display's resolution (see Screen::read_back_picture).
  std::vector<uint32_t> read_back_picture(Size& frame_size) { return screen_->read_back_picture(frame_size); }

 private:
  // One pump of the window system's queue, then every event in SDL's queue handled.
  void pump() override;
  // Sleeps until `until_us`, waking early for input, which it takes in.
  void sleep_until(uint64_t until_us, Lateness lateness) override;
  void show_frame() override;
  bool write_snapshot(const std::string& path, std::string& error) override;
  void take_events();
  void handle(const SDL_Event& event);
  void handle_window(const SDL_WindowEvent& event);
  void mouse_at(int x, int y);
  void update_cursor();

  MachineClock clock_;
  Observer* observer_;
  std::unique_ptr<Screen> screen_;
  std::unique_ptr<AudioOutput> audio_;
  pc::Machine* machine_ = nullptr;
  std::unique_ptr<KeyboardInput> keyboard_;
  std::unique_ptr<pc::Frame> frame_;
  Screenshots screenshots_;
  Point host_mouse_{-1, -1};
  bool cursor_hidden_ = false;
};

}  // namespace host::sdl
