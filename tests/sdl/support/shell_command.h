// Commands as the window's install tests run them: a line run by the shell, its exit status and
// the file of output it wrote.
#pragma once
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace host::test {

// The file's bytes ("" when it cannot be read).
inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Outcome {
  int status = -1;   // the exit status, -1 when the command did not exit
  std::string text;  // what it wrote into the output file
};

// Runs `line` through the shell, which sends the command's output to `output`.
inline Outcome run_shell(const std::string& line, const std::filesystem::path& output) {
  const int raw = std::system(line.c_str());
  return Outcome{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_file(output)};
}

}  // namespace host::test
