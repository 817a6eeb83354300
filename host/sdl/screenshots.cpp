// Screenshots of the window host (see screenshots.h).
#include "host/sdl/screenshots.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <system_error>

#include "host/headless/snapshot_png.h"

namespace host::sdl {

namespace fs = std::filesystem;

namespace {

constexpr const char* pictures_key = "XDG_PICTURES_DIR";
constexpr const char* upscaled_suffix = "-4x3";
constexpr std::uintmax_t max_user_dirs_bytes = 64 * 1024;

// An unset variable and an empty one look the same to callers, which test only for emptiness.
std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string{} : std::string(value);
}

// XDG_PICTURES_DIR="$HOME/Pictures" in user-dirs.dirs, with $HOME put in.
fs::path pictures_in_user_dirs() {
  const std::string home = env("HOME");
  const std::string config = env("XDG_CONFIG_HOME");
  const fs::path dirs = (config.empty() ? fs::path(home) / ".config" : fs::path(config)) / "user-dirs.dirs";
  // Only a plain file of a sane size is read: a pipe there would never end, a device never stop.
  std::error_code error;
  if (!fs::is_regular_file(dirs, error) || fs::file_size(dirs, error) > max_user_dirs_bytes) return {};
  std::ifstream in(dirs);
  std::string line;
  const std::string prefix = std::string(pictures_key) + "=";
  while (std::getline(in, line)) {
    if (line.rfind(prefix, 0) != 0) continue;
    std::string value = line.substr(prefix.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
    return value;
  }
  return {};
}

std::string time_stamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

// KMOD_CTRL covers the left and right keys, so either will do. Lock keys such as CapsLock are not
// tested and do not matter.
bool is_screenshot_key(const SDL_KeyboardEvent& event) {
  const uint16_t mod = event.keysym.mod;
  return event.keysym.scancode == SDL_SCANCODE_F5 && (mod & KMOD_CTRL) != 0 && (mod & (KMOD_ALT | KMOD_SHIFT)) == 0;
}

// A given folder is returned without checking that it exists, since save() creates it. The
// error_code overloads report a failed lookup as false or an empty path instead of throwing.
fs::path screenshot_folder(const std::string& given) {
  if (!given.empty()) return given;
  std::error_code error;
  for (const fs::path& pictures : {fs::path(env(pictures_key)), pictures_in_user_dirs()}) {
    if (!pictures.empty() && fs::is_directory(pictures, error)) return pictures;
  }
  return fs::current_path(error);
}

Screenshots::Screenshots(std::string folder_option, std::string program, std::FILE* terminal)
    : folder_option_(std::move(folder_option)), program_(std::move(program)), terminal_(terminal) {}

bool Screenshots::save(pc::Machine& machine) {
  const auto frame = std::make_unique<pc::Frame>();
  machine.render(*frame);
  const fs::path folder = screenshot_folder(folder_option_);
  std::error_code error;
  fs::create_directories(folder, error);
  // A second screenshot within the same second gets a number rather than replacing the first. A
  // name is taken when anything stands there, a dangling link too (the status of the entry itself).
  const auto taken = [&](const fs::path& path) { return fs::exists(fs::symlink_status(path, error)); };
  std::string stem = program_ + "-" + time_stamp();
  for (int n = 2; taken(folder / (stem + ".png")) || taken(folder / (stem + upscaled_suffix + ".png")); ++n) {
    stem = program_ + "-" + time_stamp() + "-" + std::to_string(n);
  }
  const fs::path raw = folder / (stem + ".png");
  const fs::path upscaled = folder / (stem + upscaled_suffix + ".png");
  std::string problem;
  const bool ok = write_png(*frame, raw.string(), PngShape{}, problem) &&
                  write_png(*frame, upscaled.string(), sharp_4x3_shape(*frame, 1), problem);
  if (ok) {
    std::fprintf(terminal_, "screenshot: %s and %s\n", raw.string().c_str(), upscaled.string().c_str());
  } else {
    std::fprintf(terminal_, "screenshot: not saved: %s\n", problem.c_str());
  }
  std::fflush(terminal_);
  return ok;
}

}  // namespace host::sdl
