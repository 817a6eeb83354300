// Starting a program on the machine: parse the machine's options, run the program on the
// headless or the SDL host, print what the text screen shows at the end, return the status.
#pragma once
#include <string>
#include <vector>

#include "host/common/options.h"
#include "pc/machine.h"

namespace host {

// The whole of a program's main(): returns the exit status to hand back to the shell.
int launch(int argc, char** argv, pc::ProgramMain program_main);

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

namespace host::sdl {
// Runs the program in a window (implemented by host/sdl). Returns the program's result.
pc::ProgramResult run(const Options& options, pc::ProgramMain program_main);
}  // namespace host::sdl

namespace host::web {
// Runs the program live in the browser page (implemented by host/web, in the browser build only).
pc::ProgramResult run(const Options& options, pc::ProgramMain program_main);
}  // namespace host::web

namespace host::headless {
// Runs the program on the virtual clock with the script (implemented by host/headless).
pc::ProgramResult run(const Options& options, pc::ProgramMain program_main);
}  // namespace host::headless
