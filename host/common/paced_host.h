// The pacing of a real-time host (the window and the page): the machine's waits, polls and key
// reads turned into sleeps that still take in input and show new frames, by one rule. A program
// that only polls sleeps until the next moment something it can see would change (the BIOS tick
// count moves, a held key repeats) or until input comes; after anything it can see changed, it
// polls on in real time for a moment before it may sleep again, so that reads that follow closely
// on one another see one machine state, as on a PC (a program that reads the tick count until two
// reads agree gets its agreeing pair). Frames are shown when the picture or the pointer changed,
// at most once a frame interval. A script (--pc-script) is played against the same clock, its
// commands falling due as the tick count does. Each host keeps only how it sleeps, takes in input,
// shows a frame and saves a snapshot.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/common/script_player.h"
#include "host/common/shown_picture.h"
#include "pc/host.h"
#include "pc/machine.h"

namespace host {

// Longest gap between the polls of a program that does nothing but poll.
constexpr uint64_t polling_gap_us = 500;

// After something a polling program can see changed, it polls in real time at least this long,
// and at least this many times, before a poll may sleep.
constexpr uint64_t settle_us = 20;
constexpr uint32_t settle_polls = 16;

struct Pacing {
  uint64_t max_sleep_us = 100000;     // the longest sleep in one go
  uint64_t pump_interval_us = 1000;   // input is taken in at least this often while the program runs
  uint64_t frame_interval_us = 8000;  // frames are shown at most this often
};

// A script's --pc-timeout ran out: the run ends, after a snapshot `timeout`.
struct ScriptTimedOut {};

class PacedHost : public pc::Host, private ScriptOutputs {
 public:
  static constexpr uint64_t forever = UINT64_MAX;

  explicit PacedHost(Pacing pacing) : pacing_(pacing) {}

  // Plays `script` in real time from now, its snapshots written into `out_dir`; with a timeout,
  // the run ends (ScriptTimedOut) at that machine time after a snapshot `timeout`.
  void play_script(std::vector<headless::Command> script, std::string out_dir, std::optional<uint64_t> timeout_us);
  // What went wrong while playing the script: unknown keys, snapshots that could not be written.
  const std::vector<std::string>& script_errors() const { return script_errors_; }

  void wait_until(uint64_t deadline_us) final;
  void idle() final;
  void wait_for_input(uint64_t until_us) final;

 protected:
  // How late a sleep may end: not at all (a timed wait), or a little (a wait for the tick count
  // or for input, which then wakes once rather than twice).
  enum class Lateness { none, a_little };

  void attach_machine(pc::Machine& machine) { machine_ = &machine; }
  pc::Machine* paced_machine() const { return machine_; }

  // Sleeps until `until_us` (later than now), ending early when input comes, and takes in what
  // came. A host's sleep may end later than asked only by `lateness`.
  virtual void sleep_until(uint64_t until_us, Lateness lateness) = 0;
  // Takes in the input that has come.
  virtual void pump() = 0;
  // Shows the machine's picture now.
  virtual void show_frame() = 0;
  // Writes the picture the host shows now to `path` as a PNG; false, with `error`, when it
  // could not.
  virtual bool write_snapshot(const std::string& path, std::string& error) = 0;

  // The host took in a key or mouse event: the program's next poll sees it before any sleep.
  void input_taken() { ++inputs_; }
  // The host was handed a sound.
  void sound_made() { ++sounds_; }
  // The picture must be shown again though it did not change (the window was resized, say).
  void show_picture_again() { show_again_ = true; }
  // Takes in input (the user's and the script's) and notes when.
  void pump_now();
  // Shows the picture now, and notes what and when.
  void present();
  void present_if_due();
  // A change not yet shown is due to be shown.
  bool frame_pending() const;

 private:
  // `until_us`, or earlier when a change waits to be shown; never later than the longest sleep.
  uint64_t wake_for(uint64_t until_us);
  void sleep(uint64_t until_us, Lateness lateness);
  // Until when nothing a polling program can see will change, input aside.
  uint64_t quiet_until(uint64_t now) const;
  uint64_t work_done() const;
  // When the script's next command falls due (forever: no script, or it is over).
  uint64_t next_input_us() const;
  void run_script();
  void snap(const std::string& name) override;
  void mark(const std::string&) override {}  // the real-time hosts keep no trace
  void script_problem(const std::string& what) override { script_errors_.push_back(what); }
  void end_poll();
  // The program may see something changed at `at_us`: it polls on in real time for a moment.
  void note_change(uint64_t at_us);

  Pacing pacing_;
  pc::Machine* machine_ = nullptr;
  ShownPicture shown_;
  bool show_again_ = false;
  uint64_t last_present_us_ = 0;
  uint64_t last_pump_us_ = 0;
  uint64_t last_poll_end_us_ = 0;
  uint64_t sounds_ = 0;               // speaker changes and sound-kit blocks so far
  uint64_t inputs_ = 0;               // key and mouse events so far
  uint64_t inputs_at_last_poll_ = 0;  // when the last poll began
  uint64_t work_at_last_poll_ = 0;    // picture changes and sounds when the last poll ended
  uint64_t ticks_at_last_poll_ = 0;   // the timer's tick count when the last poll ended
  uint64_t changed_at_us_ = 0;        // when the program last could see something change
  uint32_t polls_since_change_ = 0;   // and how many polls it has made since
  std::unique_ptr<ScriptPlayer> script_;
  std::string script_out_dir_;
  std::optional<uint64_t> script_timeout_us_;
  std::vector<std::string> script_errors_;
};

}  // namespace host
