// The machine's command-line options: every argument that begins with --pc- belongs to the
// machine and is taken off before the program sees its arguments, and so are --help, -h and
// --version, which the host answers itself.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pc/machine.h"

namespace host {

// The range of --pc-timeout, in machine seconds.
constexpr double min_timeout_s = 0.001;
constexpr double max_timeout_s = 1e6;
// The smallest --pc-scale: below it a pixel of a display 640 pixels across would be less than one
// window pixel wide. Windows are never made smaller.
constexpr int min_pc_scale = 2;

struct Options {
  pc::MachineConfig machine;        // machine.dos.start_dir stays empty unless --pc-dir gives it
  bool date_given = false;          // --pc-date was given (else the host picks the power-on time)
  bool headless = false;
  std::string script_path;          // --pc-script
  std::string out_dir = ".";        // --pc-out
  std::optional<double> timeout_s;  // --pc-timeout, in machine seconds
  int scale = 0;                    // --pc-scale (0: the SDL host picks)
  int snap_scale = 0;               // --pc-snap-scale (0: snapshots one pixel a display pixel)
  std::string screenshot_dir;       // --pc-screenshots (empty: the pictures folder, else current)
  bool fullscreen = false;
  bool help = false;                // --help, -h or --pc-help
  bool version = false;             // --version
  std::vector<std::string> program_args;  // argv[0] first, without the host's options
};

// Parses argv: a function of its arguments only (no files looked at, nothing printed). On a bad
// option returns nullopt and sets `error` to a one-line message naming the option.
std::optional<Options> parse_options(int argc, char** argv, std::string& error);

// What parsing cannot see: that the folders named by --pc-dir and --pc-drive exist and, for a
// headless run, that --pc-out is a folder that can be written (it is created when missing).
// Returns a one-line message naming the option, or nothing when all is well.
std::optional<std::string> check_options(const Options& options);

// The lines describing every machine option, as --help prints them.
std::string options_help();

// The machine time at which a headless run stops, from --pc-timeout (kept within its range).
inline std::optional<uint64_t> timeout_us(const Options& options) {
  if (!options.timeout_s) return std::nullopt;
  const double given = *options.timeout_s;
  const double seconds = std::isfinite(given) ? std::clamp(given, min_timeout_s, max_timeout_s) : max_timeout_s;
  return static_cast<uint64_t>(std::llround(seconds * 1e6));
}

}  // namespace host
