// Fuzz target: the machine's command line, one argument a line after the program's name, parsed
// (a function of the arguments only: no file is looked at) and the run's time limit worked out.
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/support/fuzz_check.h"
#include "host/common/options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> args{"program"};
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\n' || text[i] == '\0') {
      args.emplace_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  std::string error;
  const std::optional<host::Options> options = host::parse_options(static_cast<int>(args.size()), argv.data(), error);
  if (!options) {
    FUZZ_REQUIRE(!error.empty());
    return 0;
  }
  FUZZ_REQUIRE(!options->program_args.empty() && options->program_args[0] == "program");
  for (size_t i = 1; i < options->program_args.size(); ++i) FUZZ_REQUIRE(options->program_args[i].rfind("--pc-", 0) != 0);
  if (const std::optional<uint64_t> limit_us = host::timeout_us(*options)) {
    FUZZ_REQUIRE(*limit_us >= 1000 && *limit_us <= static_cast<uint64_t>(host::max_timeout_s * 1e6));
  }
  return 0;
}
