// The browser host: the machine's clock on the page's monotonic time, paced by the real-time
// hosts' one rule (host/common/paced_host.h) with sleeps that hand the browser its turn (Asyncify)
// and end early when input comes, so an idle program costs the tab almost nothing; the page's keys and mouse fed to
// the machine; the picture drawn into the canvas when it changed, at most once a frame; the
// speaker and the sound kit rendered by the window host's speaker model and played through Web
// Audio once the page has started it (on the first click or key, as browsers require).
// Everything runs on the page's one thread, inside the machine's calls to the Host interface.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/audio/speaker_renderer.h"
#include "host/web/web_keys.h"
#include "host/common/button_releases.h"
#include "host/common/paced_host.h"
#include "pc/host.h"
#include "pc/machine.h"

namespace host::web {

class WebHost final : public PacedHost {
 public:
  // The browser's timers may fire a little early: a sleep that may end late ends this much after
  // the moment asked, so that it wakes once rather than twice.
  static constexpr uint64_t timer_slack_us = 1500;
  // Sleeps last at most this long (sound is rendered at every wake, and half its lead is left);
  // the page's events are taken in at least every pump interval while the program polls or
  // computes; frames are drawn at most every frame interval (a display's frame).
  static constexpr Pacing pacing{60000, 4000, 16000};
  // Sound is rendered this far ahead of the clock, in blocks of this many samples.
  static constexpr uint64_t audio_lead_us = 120000;
  static constexpr size_t audio_block_samples = 2048;
  // After this much silence the page's audio stops until the next sound.
  static constexpr uint64_t audio_rest_after_us = 1000000;

  WebHost();

  void attach(pc::Machine& machine);

  uint64_t now_us() override;
  void speaker_changed(const pc::SpeakerState& state, uint64_t at_us) override;
  void samples_played(const uint8_t* samples, size_t count, uint64_t at_us) override;

 private:
  // Takes in the page's events and renders the sound due; a program that computes without
  // waiting still lets the browser draw and take input once a frame.
  void pump() override;
  // Sleeps, giving the browser its turn; input ends the sleep early. Then takes in the events.
  void sleep_until(uint64_t until_us, Lateness lateness) override;
  void show_frame() override;
  bool write_snapshot(const std::string& path, std::string& error) override;
  void handle_event(int kind, const int* numbers, const char* code, const char* key);
  void sleep_for(uint64_t us);
  void render_audio();
  // A sound comes at `at_us` after a rest: rendering goes on from there.
  void wake_audio(uint64_t at_us);

  double power_on_ms_ = 0;
  uint64_t last_now_us_ = 0;
  pc::Machine* machine_ = nullptr;
  std::unique_ptr<WebKeys> keys_;
  std::unique_ptr<pc::Frame> frame_;
  bool pointer_hidden_ = false;
  bool pointer_set_ = false;
  uint64_t last_sleep_end_us_ = 0;
  // A button is let go no sooner than click_hold_us after it went down, as in the headless
  // host's clicks, so that a quick click is not missed.
  ButtonReleases releases_;
  uint64_t pressed_at_us_[2] = {};  // left, right
  host::audio::SpeakerRenderer speaker_;
  bool audio_started_ = false;
  uint64_t audio_rendered_us_ = 0;   // machine time up to which sound has been handed to the page
  uint64_t last_sound_us_ = 0;       // machine time of the last block that was not silent
  bool audio_resting_ = false;       // silent for a while: nothing is rendered until a new sound
};

}  // namespace host::web
