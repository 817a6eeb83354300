// The headless host's script as a file: a regular file of at most max_script_bytes, looked at
// and read without ever waiting on it (a FIFO, a device or a folder is refused, not opened).
#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace host::headless {

// A script longer than this is refused: a day of commands is a few kilobytes.
constexpr std::size_t max_script_bytes = 1 << 20;

// What is wrong with `path` as a script ("no such file", "a folder, not a file", ...), or
// nothing when it is a regular file of a size that may be read. Only looks at the file.
std::optional<std::string> script_file_problem(const std::string& path);

// The whole text of the script at `path`, or nullopt with `error` set as script_file_problem
// says (or "cannot be read").
std::optional<std::string> read_script_file(const std::string& path, std::string& error);

}  // namespace host::headless
