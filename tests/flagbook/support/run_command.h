// Running a built command in a folder of its own for the flagbook tests, and reading its files back.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace flagbook_test {

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the shell command line `command` in `folder`; stdout and stderr are kept.
Outcome run_in(const std::filesystem::path& folder, const std::string& command);

// The built programs.
std::filesystem::path flagbook_program();
std::filesystem::path hoistel_program();

// A fresh folder under the system's temporary directory, removed with the object.
class TempFolder {
 public:
  explicit TempFolder(const std::string& name);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::string read_text(const std::filesystem::path& path);

}  // namespace flagbook_test
