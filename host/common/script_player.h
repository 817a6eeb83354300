// A script's commands carried out on the machine: what each command means, for every host. The
// headless host plays a script on its virtual clock, the window and the page against the real
// clock; each keeps only how it waits until the next command falls due, how it takes a snapshot
// and what a mark leaves in its record.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/common/button_releases.h"
#include "host/headless/script.h"
#include "pc/machine.h"

namespace host {

// What a host does for the commands that reach beyond the machine.
class ScriptOutputs {
 public:
  // `snap NAME`: the picture the host shows now, saved as NAME.
  virtual void snap(const std::string& name) = 0;
  // `mark TEXT`.
  virtual void mark(const std::string& text) = 0;
  // A command that could not be carried out: a key the machine does not have, a character no key
  // types.
  virtual void script_problem(const std::string& what) = 0;

 protected:
  ~ScriptOutputs() = default;
};

class ScriptPlayer {
 public:
  static constexpr uint64_t nothing_due = UINT64_MAX;

  // The script's time starts at machine time `start_us`.
  ScriptPlayer(std::vector<headless::Command> script, uint64_t start_us);

  // Carries out what is due at machine time `now_us`: first the mouse buttons whose clicks are
  // over, then every command whose time has come, in order (a wait or a click moves the script's
  // time on). A command carried out late does not put off the ones after it: their times are
  // the script's.
  // True when input was given, which the program has not seen yet.
  bool run_due(pc::Machine& machine, uint64_t now_us, ScriptOutputs& outputs);

  // The machine time at which something next falls due (nothing_due: nothing is left to do).
  uint64_t next_due_us() const;
  // Every command carried out, every click let go, and the last wait over by `now_us`.
  bool over(uint64_t now_us) const;

 private:
  // Carries out one command at `now_us`; true when it gave the machine input.
  bool apply(pc::Machine& machine, const headless::Command& c, uint64_t now_us, ScriptOutputs& outputs);

  std::vector<headless::Command> script_;
  size_t next_ = 0;
  uint64_t script_time_us_;
  ButtonReleases releases_;
};

}  // namespace host
