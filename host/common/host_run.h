// What every host stands on when it runs a program: the program's argument vector, and the
// statuses a host gives of its own when the program's status is not the answer. Each host
// declares its own run beside it (host/headless/headless_run.h, host/sdl/window_run.h,
// host/web/web_run.h).
#pragma once
#include <string>
#include <vector>

#include "host/common/options.h"
#include "pc/machine.h"

namespace host {

// Exit statuses of the host itself (the program's own status is passed on otherwise).
constexpr int status_could_not_start = 1;  // the program ran but could not start (see start_failure)
constexpr int status_bad_options = 2;      // a machine option was refused; the program did not run
constexpr int status_output_lost = 3;      // headless: a snapshot or trace.txt could not be written
constexpr int status_timeout = 124;         // headless: --pc-timeout ran out
constexpr int status_waiting_for_input = 125;  // headless: the script ended, the program waits for input

// The program's argument vector, built from options.program_args; lives as long as the object.
class ProgramArgs {
 public:
  explicit ProgramArgs(const std::vector<std::string>& args) : storage_(args) {
    for (std::string& s : storage_) pointers_.push_back(s.data());
    pointers_.push_back(nullptr);
  }
  int argc() const { return static_cast<int>(pointers_.size()) - 1; }
  char** argv() { return pointers_.data(); }

 private:
  std::vector<std::string> storage_;
  std::vector<char*> pointers_;
};

}  // namespace host
