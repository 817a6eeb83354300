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
  // A file that the program reads from the folder it starts in (nullptr: none). When the start
  // folder lacks it and the program's data folder (installed_data_dir) holds it, the data folder
  // stands behind the start folder, read-only (DosConfig::appended_dir).
  const char* data_file = nullptr;
  // After the run: why the program could not start, or empty when it started; given the host
  // folders the program looked in ("START" or "START and DATA").
  std::string (*start_failure)(const std::string& looked_in) = nullptr;
  // Before the run, after the options were checked: adjusts them (the program's arguments, the
  // start folder); false, with a message in `error`, refuses the command line.
  bool (*prepare)(Options& options, std::string& error) = nullptr;
};

// The whole of a program's main(): returns the exit status to hand back to the shell.
int launch(int argc, char** argv, const Program& program);

// The folder of the program's data, found from the executable's own folder: <prefix>/share/<name>
// for <prefix>/bin/<name>, and the same place in the build tree, which keeps a copy there.
std::string installed_data_dir(const char* program_name);

// The folder the program starts in: --pc-dir when given, else the current folder.
std::string start_folder(const Options& options);

// The data folder that stands behind the start folder, or empty when none does (see
// Program::data_file).
std::string data_folder_behind(const Program& program, const std::string& start_dir);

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
// Tells the page that the run ended with `status`, as the end of main does: a run that slept
// has given the browser its turn, and nothing then waits for main to return.
void report_end(int status);
}  // namespace host::web

namespace host::headless {
// Why the program could not start, given the folder it started in ("" when it started).
using StartFailure = std::string (*)(const std::string& start_dir);
// Runs the program on the virtual clock with the script (implemented by host/headless). The
// status (and the trace's last line) is status_could_not_start when `start_failure` says so, and
// status_output_lost when a snapshot or the trace could not be written.
pc::ProgramResult run(const Options& options, pc::ProgramMain program_main, StartFailure start_failure = nullptr);
}  // namespace host::headless
