// Running a program live in the browser page (implemented by host/web, in the browser build only).
#pragma once
#include "host/common/host_run.h"

namespace host::web {
// Runs the program live in the browser page (implemented by host/web, in the browser build only).
pc::ProgramResult run(const Options& options, pc::ProgramMain program_main);
// Tells the page that the run ended with `status`, as the end of main does: a run that slept
// has given the browser its turn, and nothing then waits for main to return.
void report_end(int status);
}  // namespace host::web
