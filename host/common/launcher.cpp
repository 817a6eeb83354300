// A program's main(): the machine's options, the chosen host, and the text left on the screen.
#include "host/common/launcher.h"

#include <cstdio>
#include <string>

#include "pc/cp437.h"

namespace host {

int launch(int argc, char** argv, pc::ProgramMain program_main) {
  std::string error;
  std::optional<Options> options = parse_options(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(options_help().c_str(), stdout);
    return 0;
  }
#ifdef __EMSCRIPTEN__
  pc::ProgramResult result =
      options->headless ? headless::run(*options, program_main) : web::run(*options, program_main);
#else
  pc::ProgramResult result =
      options->headless ? headless::run(*options, program_main) : sdl::run(*options, program_main);
#endif
  // What the program left on the text screen stays in the user's terminal.
  std::fputs(pc::cp437_to_utf8(result.text_output, true).c_str(), stdout);
  std::fflush(stdout);
  return result.exit_status;
}

}  // namespace host
