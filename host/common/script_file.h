// The script a real-time host plays (--pc-script): read and parsed before the program starts,
// and the folder its snapshots go into (--pc-out) made. A script that cannot be read or is
// refused is named on stderr, with why.
#pragma once
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/common/options.h"
#include "host/headless/script.h"

namespace host {

// The commands of --pc-script (none without one); nothing when it cannot be read or is refused.
inline std::optional<std::vector<headless::Command>> read_script_file(const Options& options) {
  std::string text;
  if (!options.script_path.empty()) {
    std::ifstream in(options.script_path, std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    if (!in) {
      std::fprintf(stderr, "cannot read script %s\n", options.script_path.c_str());
      return std::nullopt;
    }
    text = read.str();
  }
  std::string error;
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
