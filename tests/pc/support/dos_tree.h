// A host directory tree for DOS tests: made under /tmp when the test starts, removed at its end.
#pragma once
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "pc/machine.h"
#include "support/machine_fixture.h"

namespace pc::test {

// Gives DOS tests a real host directory to work in. The constructor makes it under a unique name,
// the helpers fill and read it by relative path, and config maps it as a drive. The destructor
// removes the whole tree, so the object should outlive any machine that uses it.
class DosTree {
 public:
  DosTree() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dos_test_XXXXXX").string();
    // mkdtemp writes the final name over the X characters in place, so it needs a writable string.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root_ = std::filesystem::canonical(pattern);
  }
  ~DosTree() {
    std::error_code ec;
    // The error_code form reports failure without throwing, which matters in a destructor.
    std::filesystem::remove_all(root_, ec);
  }
  // A copy would remove the same tree a second time, while the first owner might still be using
  // it.
  DosTree(const DosTree&) = delete;
  DosTree& operator=(const DosTree&) = delete;

  const std::filesystem::path& root() const { return root_; }
  // An absolute argument would replace the root instead of extending it.
  std::filesystem::path path(const std::string& relative) const { return root_ / relative; }

  void file(const std::string& relative, const std::string& content = {}) const {
    std::filesystem::create_directories(path(relative).parent_path());
    // The temporary stream closes at the end of this statement, so the content is written out
    // before the method returns.
    std::ofstream(path(relative), std::ios::binary) << content;
  }
  void dir(const std::string& relative) const { std::filesystem::create_directories(path(relative)); }
  void read_only(const std::string& relative) const { ::chmod(path(relative).c_str(), 0444); }
  std::string content(const std::string& relative) const {
    std::ifstream in(path(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // A machine whose drive `letter` is this tree, started in `start` (relative to the tree).
  MachineConfig config(char letter = 'D', const std::string& start = {}, uint32_t memory_kb = 640) const {
    MachineConfig config;
    config.dos.drives.push_back(DriveMapping{letter, root_.string()});
    config.dos.start_dir = (root_ / start).string();
    config.dos.memory_kb = memory_kb;
    return config;
  }

 private:
  std::filesystem::path root_;
};

}  // namespace pc::test
