// The script a host plays (--pc-script), for every host: read (a regular file of at most
// headless::max_script_bytes, never waited on) and parsed before the program starts, and the
// folder its snapshots go into (--pc-out) made. A script that cannot be read or is refused is
// named on stderr, with why.
#pragma once
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "host/common/options.h"
#include "host/headless/script.h"
#include "host/headless/script_file.h"

namespace host {

// The commands of --pc-script (none without one); nothing when it cannot be read or is refused.
inline std::optional<std::vector<headless::Command>> read_script_file(const Options& options) {
  std::string text;
  std::string error;
  if (!options.script_path.empty()) {
    std::optional<std::string> read = headless::read_script_file(options.script_path, error);
    if (!read) {
      std::fprintf(stderr, "bad machine option --pc-script=%s: %s\n", options.script_path.c_str(), error.c_str());
      return std::nullopt;
    }
    text = std::move(*read);
  }
  std::optional<std::vector<headless::Command>> script = headless::parse_script(text, error);
  if (!script) {
    std::fprintf(stderr, "%s: %s\n", options.script_path.c_str(), error.c_str());
    return std::nullopt;
  }
  std::error_code ec;
  std::filesystem::create_directories(options.out_dir, ec);
  return script;
}

}  // namespace host
