// Running commands and reading their files back for the flagbook tests.
#include "support/run_command.h"

#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace flagbook_test {

namespace fs = std::filesystem;

std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

Outcome run_in(const fs::path& folder, const std::string& command) {
  const fs::path out = folder / ".command-out";
  const fs::path err = folder / ".command-err";
  const std::string line = "cd '" + folder.string() + "' && (" + command + ") >'" + out.string() + "' 2>'" +
                           err.string() + "' </dev/null";
  const int raw = std::system(line.c_str());
  Outcome o;
  o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  o.out = read_text(out);
  o.err = read_text(err);
  fs::remove(out);
  fs::remove(err);
  return o;
}

fs::path flagbook_program() { return fs::path(SUITE_BINARY_DIR) / "flagbook" / "flagbook"; }
fs::path hoistel_program() { return fs::path(SUITE_BINARY_DIR) / "launch" / "hoistel"; }

TempFolder::TempFolder(const std::string& name) {
  std::string pattern = (fs::temp_directory_path() / (name + "_XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = fs::canonical(pattern);
}

TempFolder::~TempFolder() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

RgbImage read_png(const fs::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  RgbImage out;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return out;
  image.format = PNG_FORMAT_RGB;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgb.resize(PNG_IMAGE_SIZE(image));
  png_color white{255, 255, 255};
  if (png_image_finish_read(&image, &white, out.rgb.data(), 0, nullptr) == 0) return RgbImage{};
  return out;
}

}  // namespace flagbook_test
