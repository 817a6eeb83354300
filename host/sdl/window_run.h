// Running a program in the window (implemented by host/sdl); this header names no SDL type.
#pragma once
#include "host/common/host_run.h"

namespace host::sdl {
// Runs the program in a window (implemented by host/sdl). Returns the program's result.
pc::ProgramResult run(const Options& options, pc::ProgramMain program_main);
}  // namespace host::sdl
