// Scratch folders of game files for the tests that start the game elsewhere than in the shipped
// data: a folder in the build tree holding copies of shipped files and files of the test's own,
// and a folder under the system's temporary directory that goes again with its object.
#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace game_test {

// The test process's own folder in the build tree, <build>/tests/game/scratch/<pid>: ctest runs
// each case in a process of its own, side by side. Its name needs no DOS short name.
std::filesystem::path process_scratch_root();

// A fresh folder <process_scratch_root>/<name> holding copies of the named shipped files and the
// given files (name, bytes).
std::string scratch_dir(const std::string& name, const std::vector<std::string>& shipped,
                        const std::vector<std::pair<std::string, std::string>>& files = {});
inline const std::vector<std::string> all_shipped{"shapes.qav", "alpha.qav", "qav.sez", "sample.flg"};

// A fresh directory under the system's temporary directory, removed again when the object goes.
class ScratchDirectory {
 public:
  explicit ScratchDirectory(const std::string& name);
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }
  void write(const std::string& file_name, const std::string& bytes) const;

 private:
  std::filesystem::path path_;
};

}  // namespace game_test
