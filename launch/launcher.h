// Starting a program on the machine: parse the machine's options, answer --help and --version,
// choose the folder the program starts in, run it on the headless or the SDL host, print what
// the text screen shows at the end, and return the host's exit status.
#pragma once
#include <string>
#include <vector>

#include "host/common/host_run.h"
#include "host/common/options.h"
#include "host/headless/headless_run.h"
#include "host/sdl/window_run.h"
#include "host/web/web_run.h"
#include "pc/machine.h"

namespace host {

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

}  // namespace host
