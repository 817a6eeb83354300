// Loading the window host's module with dlopen when a window is wanted, and running the program
// through its entry.
#include "host/common/window_module.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "launch/launcher.h"

namespace host::window_module {

namespace {

namespace fs = std::filesystem;

pc::ProgramResult could_not_load(const char* program_name, const std::string& why) {
  std::fprintf(stderr, "%s: cannot open a window: %s; --pc-headless runs without one\n", program_name, why.c_str());
  return pc::ProgramResult{status_could_not_start, {}};
}

}  // namespace

std::string module_dir() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return (exe.parent_path() / SUITE_LIB_FROM_BIN).lexically_normal().string();
}

pc::ProgramResult run(const char* program_name, const Options& options, pc::ProgramMain program_main) {
  const std::string path = (fs::path(module_dir()) / file_name).string();
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return could_not_load(program_name, "the window host " + path + " is missing");
  // Bound now, so a module that does not fit the program fails here and not in mid-run. The
  // module stays loaded until the process ends: its code may have registered handlers.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const char* error = dlerror();
    return could_not_load(program_name, std::string("the window host cannot be loaded (") +
                                            (error != nullptr ? error : path.c_str()) + ")");
  }
  auto entry = reinterpret_cast<Entry>(dlsym(module, entry_name));
  if (entry == nullptr) return could_not_load(program_name, "the window host " + path + " is of another kind");
  pc::ProgramResult result;
  if (!entry(sizeof(Options), options, program_main, result)) {
    return could_not_load(program_name, "the window host " + path + " is of another build");
  }
  return result;
}

}  // namespace host::window_module
