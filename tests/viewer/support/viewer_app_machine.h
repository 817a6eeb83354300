// A machine for the viewer application's tests: a folder of its own mapped as drive C: (and the
// start directory), a script of keys, mouse actions and checks taken one at a time whenever the
// program polls with an empty keyboard buffer, and read-back of the screen, the speaker and the
// files.
#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "tests/pc/support/test_host.h"

namespace viewer_app_test {

using Bytes = std::vector<uint8_t>;

// Runs the next step of the script each time the program polls while no key waits. Once the
// script is done, Esc is typed now and then so that a program that waits for more ends; a
// program that still does not end fails the test.
class ScriptHost : public pc::test::TestHost {
 public:
  void idle() override;
  void attach(pc::Machine& machine) { machine_ = &machine; }

  std::deque<std::function<void()>> steps;
  uint64_t idle_since_script_end = 0;
  // While false no step is taken (the viewer's start-up polls the mouse before any key wait).
  bool armed = true;

 private:
  pc::Machine* machine_ = nullptr;
};

struct MachineOptions {
  bool mouse = true;
  pc::AdapterKind adapter = pc::AdapterKind::vga;
  uint32_t memory_kb = 640;
  std::vector<pc::DriveMapping> more_drives;  // besides C:, which is the test's own folder
  std::string start_dir;                      // the folder the program starts in, below C:'s root
};

class ViewerApp {
 public:
  explicit ViewerApp(MachineOptions options = {});
  ~ViewerApp();
  ViewerApp(const ViewerApp&) = delete;
  ViewerApp& operator=(const ViewerApp&) = delete;

  pc::Machine& machine() { return machine_; }
  ScriptHost& host() { return host_; }
  const std::filesystem::path& dir() const { return dir_; }

  // Files of drive C: (names relative to its root).
  void WriteFile(const std::string& name, const Bytes& bytes);
  Bytes ReadFile(const std::string& name) const;
  bool Exists(const std::string& name) const;
  void MakeDir(const std::string& name);

  // Script steps: a key typed (by its script name: "enter", "pgdn", "a"...), a mouse button
  // clicked (pressed on one poll, released on the next), mouse motion, and a check run while
  // the program waits.
  void Key(const std::string& name);
  void Keys(std::initializer_list<const char*> names);
  void Click(uint16_t button);
  void Move(int dx_mickeys, int dy_mickeys);
  void Check(std::function<void()> check);

  // Runs the viewer as the machine starts it.
  pc::ProgramResult RunViewer();
  // Runs `body` as the program.
  void Run(const std::function<void()>& body);
  // Runs `body` after the viewer's start-up (screen, images, input, CurrentPath, mode 4); the
  // script starts with `body`.
  void RunStarted(const std::function<void()>& body);

  // The colour (0-3) of a screen pixel, straight from display memory.
  uint8_t Pixel(int x, int y);
  // The characters drawn in the built-in font from (x, y) on (x a multiple of 4), read back
  // as the pixels that are not `paper`; '?' where no glyph matches.
  std::string TextAt(int x, int y, int length, uint8_t paper);
  // How many times the speaker started sounding `freq_hz`.
  int TonesOf(uint32_t freq_hz) const;

 private:
  static std::filesystem::path MakeDirectory();
  static pc::MachineConfig ConfigFor(const std::filesystem::path& dir, MachineOptions options);

  std::filesystem::path dir_;
  ScriptHost host_;
  pc::Machine machine_;
};

// A one-bit 88 x 52 picture (572 bytes) whose every byte is `fill`.
Bytes PictureOf(uint8_t fill);
// A 16-byte name record: the name, then `pad` up to 16 bytes.
Bytes NameRecord(const std::string& name, uint8_t pad);
// Joins byte blocks.
Bytes Join(std::initializer_list<Bytes> parts);
// A checksum of every file under the folder, by relative name, for "nothing changed" checks.
std::vector<std::pair<std::string, uint64_t>> FolderChecksums(const std::filesystem::path& dir);

}  // namespace viewer_app_test
