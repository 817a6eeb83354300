// Where the tests of the data generators find the committed data files and the generator programs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/imaging/file_bytes.h"

namespace data_tools::testing {

inline std::filesystem::path committed_data_dir() { return std::filesystem::path(SUITE_SOURCE_DIR) / "game" / "data"; }

// The committed file's bytes; empty when it cannot be read (the size checks then fail loudly).
inline std::vector<std::uint8_t> committed_file(const std::string& name) {
  return read_file_bytes(committed_data_dir() / name).value_or(std::vector<std::uint8_t>{});
}

}  // namespace data_tools::testing
