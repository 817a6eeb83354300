// Placeholder until the window host arrives: runs nothing and says so.
#include <cstdio>

#include "host/common/launcher.h"

namespace host::sdl {

pc::ProgramResult run(const Options&, pc::ProgramMain) {
  std::fprintf(stderr, "the window host is not built yet; use --pc-headless\n");
  return pc::ProgramResult{1, {}};
}

}  // namespace host::sdl
