// Starting a program on the machine: parse the machine's options, answer --help and --version,
// choose the folder the program starts in, run it on the headless or the SDL host, print what
// the text screen shows at the end, and return the host's exit status.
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

// What the launcher knows of a program.
struct Program {
  const char* name;        // "hoistel"
  pc::ProgramMain main;
  const char* summary;     // one line: what the program is
  const char* usage;       // the program's own options and keys, for --help
  // A file that the program reads from the folder it starts in (nullptr: none). Without --pc-dir
  // the program starts in the current folder when that holds this file, otherwise in the
  // program's data folder (installed_data_dir) when that does.
  const char* data_file = nullptr;
  // After the run: why the program could not start, or empty when it started; given the host
  // folder the program started in.
  std::string (*start_failure)(const std::string& start_dir) = nullptr;
  // Before the run, after the options were checked: adjusts them (the program's arguments, the
  // start folder); false, with a message in `error`, refuses the command line.
  bool (*prepare)(Options& options, std::string& error) = nullptr;
};

// The whole of a program's main(): returns the exit status to hand back to the shell.
int launch(int argc, char** argv, const Program& program);

// The folder of the program's data, found from the executable's own folder: <prefix>/share/<name>
// for <prefix>/bin/<name>, and the same place in the build tree, which keeps a copy there.
std::string installed_data_dir(const char* program_name);

// The folder the program starts in: --pc-dir when given, else as Program::data_file says.
std::string start_folder(const Program& program, const Options& options);

// The text --help prints.
std::string help_text(const Program& program);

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
// Why the program could not start, given the folder it started in ("" when it started).
using StartFailure = std::string (*)(const std::string& start_dir);
// Runs the program on the virtual clock with the script (implemented by host/headless). The
// status (and the trace's last line) is status_could_not_start when `start_failure` says so, and
// status_output_lost when a snapshot or the trace could not be written.
pc::ProgramResult run(const Options& options, pc::ProgramMain program_main, StartFailure start_failure = nullptr);
}  // namespace host::headless
