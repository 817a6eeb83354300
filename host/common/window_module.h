// The window host as a module of its own (a shared library that alone links the window's
// libraries), loaded only when a program is run in a window: a headless run, --help and
// --version load none of them. The module's code calls into the machine linked in the program.
#pragma once
#include <cstddef>
#include <string>

#include "host/common/options.h"
#include "pc/machine.h"

namespace host::window_module {

// The module's file, in its folder: the programs' library folder (<prefix>/lib/hoistel_suite
// for <prefix>/bin/<program>, and the same place in the build tree).
constexpr const char* file_name = "window-host.so";

// The module's entry: runs the program in a window into `result`. `options_size` is
// sizeof(Options) of the program that loads it; a module of another build refuses to run
// (false) rather than read options laid out otherwise.
using Entry = bool (*)(std::size_t options_size, const Options& options, pc::ProgramMain program_main,
                       pc::ProgramResult& result);
constexpr const char* entry_name = "hoistel_suite_window_run_1";

// The folder the module is looked for in, found from the executable's own folder.
std::string module_dir();

// Loads the module and runs the program in a window. When the module cannot be loaded, prints
// one line naming the program and why, and returns status 1.
pc::ProgramResult run(const char* program_name, const Options& options, pc::ProgramMain program_main);

}  // namespace host::window_module
