// Running a program on the headless host: the virtual clock, the script, snapshots and a trace.
#pragma once
#include <string>

#include "host/common/host_run.h"

namespace host::headless {
// Why the program could not start, given the folder it started in ("" when it started).
using StartFailure = std::string (*)(const std::string& start_dir);
// Runs the program on the virtual clock with the script (implemented by host/headless). The
// status (and the trace's last line) is status_could_not_start when `start_failure` says so, and
// status_output_lost when a snapshot or the trace could not be written.
pc::ProgramResult run(const Options& options, pc::ProgramMain program_main, StartFailure start_failure = nullptr);
}  // namespace host::headless
