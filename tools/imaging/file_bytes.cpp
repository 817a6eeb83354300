// Whole-file reading and writing.
#include "tools/imaging/file_bytes.h"

#include <fstream>
#include <iterator>

namespace data_tools {

// Moves whole files between disk and memory, reporting failure through the return value; reading
// goes byte by byte so that the size limit is checked as the data arrives.
std::optional<std::vector<std::uint8_t>> read_file_bytes(const std::filesystem::path& path, std::size_t max_bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  char c = 0;
  while (in.get(c)) {
    // Reached only when another byte exists, so a file of exactly max_bytes is accepted.
    if (bytes.size() == max_bytes) {
      return std::nullopt;
    }
    bytes.push_back(static_cast<std::uint8_t>(c));
  }
  // The loop also ends at end of file; bad() singles out a read error.
  if (in.bad()) {
    return std::nullopt;
  }
  return bytes;
}

bool write_file_bytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    return false;
  }
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace data_tools
