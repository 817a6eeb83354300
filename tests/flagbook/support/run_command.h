// Running a built command in a folder of its own for the flagbook tests, and reading PNGs back.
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

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
  uint32_t at(int x, int y) const {
    const size_t i = static_cast<size_t>(y * width + x) * 3;
    return static_cast<uint32_t>(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
  }
};

// The PNG at `path` as 8-bit RGB (composited on white); empty when it cannot be read.
RgbImage read_png(const std::filesystem::path& path);

std::string read_text(const std::filesystem::path& path);

}  // namespace flagbook_test
