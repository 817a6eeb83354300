// The C++ entry of a DOS executable, called by real_dos/start.S: splits the command tail into
// arguments as the run time does (blanks separate, double quotes group), takes the program's
// path from the end of its environment as argv[0], runs the program and ends with its result as
// the exit code.
#include "real_dos/entry.h"

#include "services/dos.h"
#include "services/far.h"

extern "C" {
uint16_t dos_psp_segment;
char dos_command_tail[128];
}

namespace {

constexpr uint16_t environment_word = 0x2C;  // in the program segment prefix
constexpr uint16_t max_arguments = 32;
constexpr uint16_t path_bytes = 128;

char program_path[path_bytes];
char argument_text[sizeof dos_command_tail];
char* arguments[max_arguments + 1];

bool blank(char c) { return c == ' ' || c == '\t'; }

// DOS 3 and later put the program's path after the environment's closing empty string and a
// count word. The environment is at most 32 KiB.
void read_program_path() {
  const uint16_t environment = pc::peekw(pc::FarPtr{dos_psp_segment, environment_word});
  constexpr uint16_t environment_limit = 0x7FFF;
  auto byte_at = [environment](uint16_t at) { return pc::peekb(pc::FarPtr{environment, at}); };
  uint16_t at = 0;
  while (at < environment_limit && (byte_at(at) != 0 || byte_at(static_cast<uint16_t>(at + 1)) != 0)) ++at;
  at = static_cast<uint16_t>(at + 4);  // the two zeros and the count word
  for (uint16_t i = 0; i + 1 < path_bytes; ++i) {
    const char c = static_cast<char>(byte_at(static_cast<uint16_t>(at + i)));
    program_path[i] = c;
    if (c == 0) break;
  }
}

int split_tail() {
  int count = 0;
  arguments[count++] = program_path;
  const char* in = dos_command_tail;
  char* out = argument_text;
  while (count < max_arguments) {
    while (blank(*in)) ++in;
    if (*in == 0) break;
    arguments[count++] = out;
    bool quoted = false;
    for (; *in != 0 && (quoted || !blank(*in)); ++in) {
      if (*in == '"') {
        quoted = !quoted;
      } else {
        *out++ = *in;
      }
    }
    *out++ = 0;
  }
  arguments[count] = nullptr;
  return count;
}

}  // namespace

extern "C" [[noreturn]] void dos_start() {
  read_program_path();
  const int argc = split_tail();
  const int result = dos_program_main(argc, arguments);
  pc::dos_exit(static_cast<uint8_t>(result));
}
