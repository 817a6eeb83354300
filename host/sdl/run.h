// Running a program in the window, with an observer for tests and benchmarks.
#pragma once
#include "host/sdl/window_run.h"
#include "host/sdl/sdl_host.h"

namespace host::sdl {

// As host::sdl::run, with `observer` (may be null) told of every presented frame.
pc::ProgramResult run(const Options& options, pc::ProgramMain program_main, Observer* observer);

// The host's local date and time now, as the machine's power-on time.
pc::DateTime local_date_time();

}  // namespace host::sdl
