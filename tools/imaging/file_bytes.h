// Whole-file reading and writing for the data generators, their previews and tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace data_tools {

// The file's bytes, or nothing if it cannot be read. Files larger than `max_bytes` are refused.
std::optional<std::vector<std::uint8_t>> read_file_bytes(const std::filesystem::path& path,
                                                         std::size_t max_bytes = 1U << 24);

// Writes the bytes, replacing the file. Returns false if the file cannot be written.
bool write_file_bytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace data_tools
