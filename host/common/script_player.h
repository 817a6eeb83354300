// A script played in real time by the window or the page: each command is carried out when its
// time comes on the machine's clock, so a wait is real time, and a snapshot is the host's picture
// at that moment. Commands mean what they mean on the headless host.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/common/button_releases.h"
#include "host/headless/script.h"
#include "pc/machine.h"

namespace host {

class ScriptPlayer {
 public:
  static constexpr uint64_t nothing_due = UINT64_MAX;

  // The script's time starts at machine time `start_us`.
  ScriptPlayer(std::vector<headless::Command> script, uint64_t start_us);

  // Applies what is due at machine time `now_us`; `snap(name)` writes the host's picture. True
  // when input was applied, which the program has not seen yet.
  bool run_due(pc::Machine& machine, uint64_t now_us, const std::function<void(const std::string&)>& snap);

  // The machine time at which something next falls due (nothing_due: the script is over).
  uint64_t next_due_us() const;
  bool over() const { return next_ >= script_.size() && releases_.empty(); }
  // Keys the script named that the machine does not have, and characters it cannot type.
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  bool apply(pc::Machine& machine, const headless::Command& c, uint64_t now_us);

  std::vector<headless::Command> script_;
  size_t next_ = 0;
  uint64_t script_time_us_;
  ButtonReleases releases_;
  std::vector<std::string> errors_;
};

}  // namespace host
