// Fuzz target: the headless host's input script, parsed as a whole.
#include <string>

#include "fuzz/support/fuzz_check.h"
#include "host/headless/script.h"

// Any input must yield either commands whose line numbers start at 1 or later and never decrease,
// or a failure whose message begins with "line ".
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string script(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto commands = host::headless::parse_script(script, error);
  if (!commands) {
    FUZZ_REQUIRE(error.rfind("line ", 0) == 0);
    return 0;
  }
  int last_line = 0;
  for (const host::headless::Command& c : *commands) {
    // Equal numbers pass, so commands may share a line.
    FUZZ_REQUIRE(c.line >= last_line && c.line >= 1);
    last_line = c.line;
  }
  return 0;
}
