// The window host: the machine's clock on real time, its waits as sleeps that still take in
// input and show new frames, its polls as a chance to pump the host's events (and, when the
// program does nothing but poll, to sleep until the tick count next moves or a held key repeats,
// or until input comes), a key read with an empty buffer as a sleep until input, the host's
// keys and mouse fed to the machine, and its sounds to the audio device. Each wake pumps the
// window system's queue once. Frames are presented when the picture or the pointer changed, at
// most every 8 ms.
// Everything here runs on the program's thread, inside the machine's calls to the Host interface.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/common/options.h"
#include "host/sdl/audio_output.h"
#include "host/sdl/keyboard_input.h"
#include "host/sdl/machine_clock.h"
#include "host/sdl/screen.h"
#include "host/sdl/screenshots.h"
#include "host/common/polling.h"
#include "host/common/shown_picture.h"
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

class SdlHost final : public pc::Host {
 public:
  // A poll of a program that only polls sleeps until the tick count moves (at most this long,
  // longer than the slowest tick) or a held key repeats; input wakes it at once.
  static constexpr uint64_t max_poll_sleep_us = 100000;
  // Events are pumped at least this often while the program polls.
  static constexpr uint64_t pump_interval_us = 1000;
  // How long before the tick count's next step the program starts.
  static constexpr uint64_t tick_lead_us = 2000;
  // Frames are presented at most this often.
  static constexpr uint64_t frame_interval_us = 8000;

  SdlHost(const Options& options, Observer* observer);
  ~SdlHost() override;

  void attach(pc::Machine& machine);

  uint64_t now_us() override { return clock_.now_us(); }
  void wait_until(uint64_t deadline_us) override;
  void idle() override;
  void wait_for_input(uint64_t until_us) override;
  void speaker_changed(const pc::SpeakerState& state, uint64_t at_us) override;
  void samples_played(const uint8_t* samples, size_t count, uint64_t at_us) override;

  pc::Machine& machine() { return *machine_; }
  Screen& screen() { return *screen_; }
  const AudioOutput& audio() const { return *audio_; }
  // The picture the window shows, at the display's resolution (see Screen::read_back_picture).
  std::vector<uint32_t> read_back_picture(Size& frame_size) { return screen_->read_back_picture(frame_size); }

 private:
  static constexpr uint64_t forever = UINT64_MAX;
  // How late a sleep may end: not at all (a timed wait), or by up to a millisecond (a wait for
  // the tick count, which then wakes once).
  enum class Lateness { none, up_to_1_ms };

  // One pump of the window system's queue, then every event in SDL's queue handled.
  void pump();
  void take_events();
  void handle(const SDL_Event& event);
  void handle_window(const SDL_WindowEvent& event);
  void mouse_at(int x, int y);
  // Sleeps until `until_us` (`forever`: until input), waking early for input, which it takes in.
  // False when nothing came.
  bool sleep_for_input(uint64_t until_us, Lateness lateness);
  // `until_us`, or earlier when a change waits to be shown.
  uint64_t wake_for_frame(uint64_t until_us);
  // Until when nothing a polling program can see will change, input aside.
  uint64_t quiet_until(uint64_t now) const;
  // Picture changes and sounds so far.
  uint64_t work_done() const;
  void end_poll();
  uint64_t next_frame_us() const { return last_present_us_ + frame_interval_us; }
  bool changed() const;
  void present_if_due();
  void present();
  void update_cursor();

  MachineClock clock_;
  Observer* observer_;
  std::unique_ptr<Screen> screen_;
  std::unique_ptr<AudioOutput> audio_;
  pc::Machine* machine_ = nullptr;
  std::unique_ptr<KeyboardInput> keyboard_;
  std::unique_ptr<pc::Frame> frame_;
  Screenshots screenshots_;
  ShownPicture shown_;
  bool show_again_ = false;
  uint64_t last_present_us_ = 0;
  uint64_t last_pump_us_ = 0;
  uint64_t last_poll_end_us_ = 0;
  uint64_t sounds_ = 0;             // speaker changes and sound-kit blocks so far
  uint64_t inputs_ = 0;             // key and mouse events so far
  uint64_t inputs_at_last_poll_ = 0;  // when the last poll began
  uint64_t work_at_last_poll_ = 0;  // picture changes and sounds when the last poll ended
  uint64_t ticks_at_last_poll_ = 0;  // the timer's tick count when the last poll ended
  bool last_poll_saw_tick_ = false;  // and it had moved since the poll before
  Point host_mouse_{-1, -1};
  bool cursor_hidden_ = false;
};

}  // namespace host::sdl
