// The window host module's entry, looked up by name by the program that loads it
// (host/common/window_module.h).
#include <cstddef>
#include <type_traits>

#include "host/common/window_module.h"
#include "host/sdl/run.h"

extern "C" __attribute__((visibility("default"))) bool hoistel_suite_window_run_1(
    std::size_t options_size, const host::Options& options, pc::ProgramMain program_main, pc::ProgramResult& result) {
  if (options_size != sizeof(host::Options)) return false;
  result = host::sdl::run(options, program_main);
  return true;
}

// The entry's type, checked where it is defined.
static_assert(std::is_same_v<decltype(&hoistel_suite_window_run_1), host::window_module::Entry>);
