// Running a program live in the browser page (implemented by host/web, in the browser build only).
#pragma once
#include "host/common/host_run.h"

namespace host::web {
// Runs the program live in the browser page (implemented by host/web, in the browser build only).
pc::ProgramResult run(const Options& options, pc::ProgramMain program_main);
}  // namespace host::web
