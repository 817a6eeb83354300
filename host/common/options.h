// The machine's command-line options: every argument that begins with --pc- belongs to the
// machine and is taken off before the program sees its arguments.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "pc/machine.h"

namespace host {

struct Options {
  pc::MachineConfig machine;
  bool date_given = false;          // --pc-date was given (else the host picks the power-on time)
  bool headless = false;
  std::string script_path;          // --pc-script
  std::string out_dir = ".";        // --pc-out
  std::optional<double> timeout_s;  // --pc-timeout, in machine seconds
  int scale = 0;                    // --pc-scale (0: the SDL host picks)
  int snap_scale = 0;               // --pc-snap-scale (0: snapshots one pixel a display pixel)
  std::string screenshot_dir;       // --pc-screenshots (empty: the pictures folder, else current)
  bool fullscreen = false;
  bool help = false;
  std::vector<std::string> program_args;  // argv[0] first, without the --pc- options
};

// Parses argv. On a bad --pc- option returns nullopt and sets `error` to a one-line message.
std::optional<Options> parse_options(int argc, char** argv, std::string& error);

// The text printed by --pc-help.
std::string options_help();

}  // namespace host
