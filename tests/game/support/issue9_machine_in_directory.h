// A game test machine whose DOS starts in a host directory of the test's own, for the windows
// that look for and load message files there.
#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "pc/machine.h"
#include "pc/video/adapter.h"
#include "support/game_machine.h"

namespace game_test {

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

class MachineInDirectory {
 public:
  explicit MachineInDirectory(const std::filesystem::path& start_dir);

  // Runs `body` as the program, every game global at its value at load first.
  void run(const std::function<void()>& body);
  pc::Frame frame();

  ScriptedHost host;
  pc::Machine machine;
};

}  // namespace game_test
