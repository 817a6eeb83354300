// The helpers of the play-mode tests: the set-up play screen, the tones heard, keys and clicks.
#include "support/play_screen.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "game/graphics/video_setup.h"
#include "game/game_state.h"
#include "game/shell/mouse_input.h"
#include "game/shell/status_bar.h"
#include "services/mouse.h"
#include "support/shipped_resources.h"

namespace game_test {

namespace {
// heard_tones divides by this figure again to turn a speaker divisor back into a frequency.
constexpr uint32_t tone_clock_hz = 1193180;   // the figure the game divides by the frequency
constexpr uint64_t tone_unit_us = 10000;
constexpr uint64_t click_hold_us = 30 * us_per_ms;
}  // namespace

// The order matters: setup_video sets the colour variables that the later drawing uses, and the
// resources are in far memory before anything is drawn.
void set_up_play_screen() {
  adapter_code = setup_video();
  load_shipped_resources();
  large_margin = 10;
  start_mouse();
  draw_status_bar();
  show_mouse(1);
  clear_play_area();
}

// A tone is a run of events with gate and data both on, measured from its first event to the first
// one with either off. The divisor is read at the start of the run, so two tones with no silence
// between them come out as one. Pass the event count taken before an action to hear just what
// follows it.
std::vector<Heard> heard_tones(const ScriptedHost& host, size_t from_event) {
  std::vector<Heard> out;
  const auto& events = host.speaker_events;
  for (size_t i = from_event; i < events.size(); ++i) {
    const pc::SpeakerState& s = events[i].state;
    if (!(s.gate && s.data)) continue;
    // The test on i keeps i - 1 inside the vector and lets a run already under way at from_event
    // count as starting there.
    if (i > from_event && events[i - 1].state.gate && events[i - 1].state.data) continue;  // still the same tone
    size_t j = i + 1;
    while (j < events.size() && events[j].state.gate && events[j].state.data) ++j;
    // A run with no closing event has no length yet, and nothing can follow it, so it is left out.
    if (j == events.size()) break;   // still sounding
    const uint64_t length_us = events[j].at_us - events[i].at_us;
    // Both divisions cut. A 50 Hz tone has divisor 23863, which reads back as 50, and 100000 us
    // gives duration 10. High frequencies may read back larger: 5000 Hz has divisor 238, which
    // gives 5013.
    out.push_back(Heard{static_cast<int16_t>(tone_clock_hz / s.divisor), static_cast<uint16_t>(length_us / tone_unit_us)});
  }
  return out;
}

std::string describe(const std::vector<Heard>& tones) {
  std::string out;
  for (const Heard& t : tones) out += "(" + std::to_string(t.freq_hz) + "," + std::to_string(t.duration) + ")";
  return out;
}

void press_key_now(GameMachine& game, const std::string& name) { type_key(name)(game.machine); }

void click_now(GameMachine& game, int x, int y) {
  game.machine.mouse().move_to(x, y);
  game.machine.mouse().set_button(pc::mouse_button::left, true);
  // The release is only scheduled here: the button stays down until the program has let 30 ms of
  // machine time pass.
  game.host.after_us(click_hold_us, mouse_button(pc::mouse_button::left, false));
}

std::vector<uint8_t> colours_in(const pc::Frame& frame, int x1, int y1, int x2, int y2) {
  std::set<uint8_t> found;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) found.insert(pixel(frame, x, y));
  }
  return std::vector<uint8_t>(found.begin(), found.end());
}

std::vector<uint8_t> pixels_of(const pc::Frame& frame, int x1, int y1, int x2, int y2) {
  std::vector<uint8_t> out;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) out.push_back(pixel(frame, x, y));
  }
  return out;
}

// The first step comes one period from now, not at once. Each call schedules the next, so nothing
// is left pending once step answers false. The host is held by reference and must outlive the
// calls; step is copied.
void repeat_every(ScriptedHost& host, uint64_t period_us, std::function<bool(pc::Machine&)> step) {
  host.after_us(period_us, [&host, period_us, step](pc::Machine& m) {
    if (step(m)) repeat_every(host, period_us, step);
  });
}

// This works in two stages: SPACE is typed every 300 ms while key_code is 0, then the menu keys
// are queued and drawn_mode is polled. It relies on key_code being 0 at the start.
void choose_mode_after_title(ScriptedHost& host, int mode, std::function<void(pc::Machine&)> then) {
  constexpr uint64_t key_gap_us = 300 * us_per_ms;
  // key_code is first set by the main loop's first pass, after the title screen.
  repeat_every(host, key_gap_us, [&host, mode, then](pc::Machine& m) {
    if (key_code == 0) {
      type_key("space")(m);
      return true;
    }
    std::vector<std::string> keys{"f4"};
    for (int i = 0; i < mode; ++i) keys.push_back("down");
    keys.push_back("enter");
    // The i + 1 puts the first key one gap after now. For mode 2 the keys are f4, down, down,
    // enter at 300, 600, 900 and 1200 ms.
    for (size_t i = 0; i < keys.size(); ++i) host.after_us(key_gap_us * (i + 1), type_key(keys[i]));
    repeat_every(host, key_gap_us, [mode, then](pc::Machine& machine) {
      if (drawn_mode != mode) return true;
      then(machine);
      return false;
    });
    // This ends the SPACE stage; otherwise the menu keys would be queued again at the next period.
    return false;
  });
}

}  // namespace game_test
