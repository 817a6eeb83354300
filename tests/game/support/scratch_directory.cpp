// The scratch folders of the game's tests.
#include "support/scratch_directory.h"

#include <fstream>

#include <unistd.h>

#include "support/game_machine.h"

namespace game_test {

namespace fs = std::filesystem;

// Builds folders of game files on disk, keyed by process id so that test processes running side by
// side do not wipe each other's files.
fs::path process_scratch_root() {
  return fs::path(SUITE_BINARY_DIR) / "tests" / "game" / "scratch" / std::to_string(::getpid());
}

std::string scratch_dir(const std::string& name, const std::vector<std::string>& shipped,
                        const std::vector<std::pair<std::string, std::string>>& files) {
  const fs::path dir = process_scratch_root() / name;
  // A second call with the same name in one process empties the first call's folder.
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const std::string& f : shipped) fs::copy_file(fs::path(shipped_data_dir()) / f, dir / f);
  // Written after the copies, so an entry named like a shipped file replaces its copy.
  for (const auto& [file, bytes] : files) {
    std::ofstream out(dir / file, std::ios::binary);
    out << bytes;
  }
  return dir.string();
}

ScratchDirectory::ScratchDirectory(const std::string& name)
    : path_(fs::temp_directory_path() / ("game_test_" + name + "_" + std::to_string(::getpid()))) {
  fs::remove_all(path_);
  fs::create_directories(path_);
}

ScratchDirectory::~ScratchDirectory() {
  // With an error code remove_all reports a failed removal instead of throwing, which in a
  // destructor would end the process.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void ScratchDirectory::write(const std::string& file_name, const std::string& bytes) const {
  std::ofstream(path_ / file_name, std::ios::binary) << bytes;
}

}  // namespace game_test
