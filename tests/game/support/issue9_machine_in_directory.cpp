// The scratch directory and the machine that starts in it.
#include "support/issue9_machine_in_directory.h"

#include <fstream>

#include <unistd.h>

#include "game/shell/game_state.h"

namespace game_test {

namespace fs = std::filesystem;

// Gives a test a host directory of its own and a machine whose DOS starts there. ScratchDirectory
// clears and creates the folder, named with the process id, and removes it when it is destroyed,
// so it must outlive the machine that uses it. MachineInDirectory::run hands the test body to the
// program entry through the shared pointer current_body.
ScratchDirectory::ScratchDirectory(const std::string& name)
    : path_(fs::temp_directory_path() / ("issue9_" + name + "_" + std::to_string(::getpid()))) {
  fs::remove_all(path_);
  fs::create_directories(path_);
}

ScratchDirectory::~ScratchDirectory() {
  // The overload with an error code does not report a failed removal by throwing, which a
  // destructor must not do.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void ScratchDirectory::write(const std::string& file_name, const std::string& bytes) const {
  std::ofstream(path_ / file_name, std::ios::binary) << bytes;
}

namespace {
pc::MachineConfig config_in(const fs::path& start_dir) {
  pc::MachineConfig config = machine_config(GameMachineConfig{});
  config.dos.start_dir = start_dir.string();
  return config;
}

const std::function<void()>* current_body = nullptr;

int run_current_body(int, char**) {
  reset_game_state();
  (*current_body)();
  return 0;
}
}  // namespace

MachineInDirectory::MachineInDirectory(const fs::path& start_dir) : machine(config_in(start_dir), host) {
  host.attach(machine);
}

void MachineInDirectory::run(const std::function<void()>& body) {
  // Saved and put back even when the body throws, so current_body never keeps pointing at a
  // function that has gone.
  const std::function<void()>* previous = current_body;
  current_body = &body;
  char name[] = "TEST";
  char* argv[] = {name, nullptr};
  try {
    pc::run_program(machine, &run_current_body, 1, argv);
  } catch (...) {
    current_body = previous;
    throw;
  }
  current_body = previous;
}

pc::Frame MachineInDirectory::frame() {
  pc::Frame f;
  machine.adapter().render(f);
  return f;
}

}  // namespace game_test
