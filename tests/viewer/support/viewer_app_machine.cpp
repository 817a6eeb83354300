// The viewer application tests' machine: its own drive C:, scripted input, screen read-back.
#include "tests/viewer/support/viewer_app_machine.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "services/constants.h"
#include "pc/keyboard.h"
#include "tests/viewer_screen/support/viewer_machine.h"
#include "viewer/screen/screen.h"
#include "viewer/viewer_main.h"

namespace viewer_app_test {

namespace fs = std::filesystem;

namespace {

// Gives each test its own machine with a temporary host folder as drive C:, and plays a script
// into the program running on it. The tests queue steps (keys, mouse actions, checks) before the
// run; whenever the program idles with an empty keyboard buffer, ScriptHost::idle takes one step
// from the queue. RunStarted holds the script back until the viewer is up. Screen and sound are
// read back as pixels, recognised characters and counted tones, and the helpers at the end build
// file contents and compare folders.
constexpr uint64_t EscEveryIdles = 20000;
// After the last step Esc is typed every 20000 idles, so a program that ignores it gets 100 of
// them before the run is given up.
constexpr uint64_t GiveUpIdles = 2000000;

// The name is looked up only when the step runs, so an unknown key throws during the run and not
// where the test queues it.
void TypeKey(pc::Machine& machine, const std::string& name) {
  const auto key = pc::key_from_name(name, machine.keyboard().shift_flags());
  if (!key) throw std::runtime_error("no key named " + name);
  machine.keyboard().press(*key);
  machine.keyboard().release(key->scan);
}

}  // namespace

void ScriptHost::idle() {
  TestHost::idle();
  if (machine_ == nullptr || !armed) return;
  pc::Memory& memory = machine_->memory();
  // Equal head and tail mean that the BIOS keyboard buffer is empty. Waiting for that keeps a
  // check from running before the program has taken the key in front of it.
  const bool key_waiting = memory.read16(pc::low_memory::keyboard_head) != memory.read16(pc::low_memory::keyboard_tail);
  if (key_waiting) return;
  if (!steps.empty()) {
    // The step leaves the queue before it runs, so it cannot run twice if it throws or causes
    // another idle.
    const std::function<void()> step = std::move(steps.front());
    steps.pop_front();
    step();
    return;
  }
  ++idle_since_script_end;
  if (idle_since_script_end % EscEveryIdles == 0) TypeKey(*machine_, "esc");
  if (idle_since_script_end > GiveUpIdles) throw std::runtime_error("the program did not end after its script");
}

// The process id separates test programs running side by side, and the counter separates several
// machines within one. Leftovers of an earlier process with the same id are removed first.
fs::path ViewerApp::MakeDirectory() {
  static std::atomic<int> counter{0};
  const fs::path dir = fs::temp_directory_path() /
                       ("viewer_app_" + std::to_string(::getpid()) + "_" + std::to_string(counter.fetch_add(1)));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

pc::MachineConfig ViewerApp::ConfigFor(const fs::path& dir, MachineOptions options) {
  pc::MachineConfig config;
  config.mouse = options.mouse;
  config.adapter = options.adapter;
  config.dos.drives = {pc::DriveMapping{'C', dir.string()}};
  for (const pc::DriveMapping& drive : options.more_drives) config.dos.drives.push_back(drive);
  // The start directory must exist on the host before the machine uses it; an empty name means the
  // root of C:.
  fs::create_directories(dir / options.start_dir);
  config.dos.start_dir = (dir / options.start_dir).string();
  config.dos.memory_kb = options.memory_kb;
  return config;
}

ViewerApp::ViewerApp(MachineOptions options)
    : dir_(MakeDirectory()), host_(), machine_(ConfigFor(dir_, options), host_) {
  // The machine needs the host when it is built, so the host learns of the machine only here;
  // until then idle() leaves the script alone.
  host_.attach(machine_);
}

ViewerApp::~ViewerApp() {
  std::error_code ec;
  // A test may have taken rights away, which would block the removal. The rights are given back to
  // the folder first and then to each entry before the walk goes down into it. Errors go to ec and
  // are ignored, as a destructor must not throw.
  fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
  for (auto it = fs::recursive_directory_iterator(dir_, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  fs::remove_all(dir_, ec);
}

// Replaces an existing file; a folder in the name must have been made with MakeDir before.
void ViewerApp::WriteFile(const std::string& name, const Bytes& bytes) {
  std::ofstream out(dir_ / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A missing file also gives empty bytes; Exists tells the two apart.
Bytes ViewerApp::ReadFile(const std::string& name) const {
  std::ifstream in(dir_ / name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool ViewerApp::Exists(const std::string& name) const { return fs::exists(dir_ / name); }

void ViewerApp::MakeDir(const std::string& name) { fs::create_directories(dir_ / name); }

void ViewerApp::Key(const std::string& name) {
  host_.steps.push_back([this, name] { TypeKey(machine_, name); });
}

void ViewerApp::Keys(std::initializer_list<const char*> names) {
  for (const char* name : names) Key(name);
}

// Queues ten steps: the press, four empty ones, the release and four more. Each empty step uses up
// one idle.
void ViewerApp::Click(uint16_t button) {
  host_.steps.push_back([this, button] { machine_.mouse().set_button(button, true); });
  // A few polls go by before the release, so that the program sees the button down.
  constexpr int PollsHeld = 4;
  for (int i = 0; i < PollsHeld; ++i) host_.steps.push_back([] {});
  host_.steps.push_back([this, button] { machine_.mouse().set_button(button, false); });
  // And a few more before the next step, so that the program has taken the release.
  for (int i = 0; i < PollsHeld; ++i) host_.steps.push_back([] {});
}

void ViewerApp::Move(int dx_mickeys, int dy_mickeys) {
  host_.steps.push_back([this, dx_mickeys, dy_mickeys] { machine_.mouse().move_by(dx_mickeys, dy_mickeys); });
}

void ViewerApp::Check(std::function<void()> check) { host_.steps.push_back(std::move(check)); }

pc::ProgramResult ViewerApp::RunViewer() {
  char name[] = "psdisplay";
  char* argv[] = {name, nullptr};
  return pc::run_program(machine_, &psdisplay_main, 1, argv);
}

void ViewerApp::Run(const std::function<void()>& body) { viewer_test::RunAsProgram(machine_, body); }

void ViewerApp::RunStarted(const std::function<void()>& body) {
  Run([&] {
    // While the script is disarmed, idles during the start use up no steps and do not count
    // towards giving up.
    host_.armed = false;
    ResetViewer();
    const bool started = StartViewer();
    host_.armed = true;
    if (!started) throw std::runtime_error("the viewer did not start");
    body();
  });
}

uint8_t ViewerApp::Pixel(int x, int y) { return viewer_test::ScreenPixel(machine_, x, y); }

std::string ViewerApp::TextAt(int x, int y, int length, uint8_t paper) {
  std::string text;
  for (int i = 0; i < length; ++i) {
    Glyph cell{};
    for (int row = 0; row < 8; ++row) {
      for (int col = 0; col < 8; ++col) {
        // The leftmost pixel is the highest bit, 0x80, and every colour other than the paper
        // counts as ink.
        if (Pixel(x + 8 * i + col, y + row) != paper) cell[static_cast<size_t>(row)] |= static_cast<uint8_t>(0x80 >> col);
      }
    }
    char found = '?';
    // Printable codes are tried first, so a shape that several codes share, such as a blank cell,
    // reads as the printable one. The font table starts at code 1, hence code - 1. A cell that
    // matches nothing stays '?'.
    for (int code = 32; code <= 126 && found == '?'; ++code) {
      if (BuiltinFont[static_cast<size_t>(code - 1)] == cell) found = static_cast<char>(code);
    }
    for (int code = 1; code <= 255 && found == '?'; ++code) {
      if (BuiltinFont[static_cast<size_t>(code - 1)] == cell) found = static_cast<char>(code);
    }
    text += found;
  }
  return text;
}

int ViewerApp::TonesOf(uint32_t freq_hz) const {
  int tones = 0;
  bool sounding = false;
  for (const auto& event : host_.speaker_events) {
    const bool now = event.state.gate && event.state.data;
    // Counts only the change from silent to sounding, so further events during a tone add nothing.
    // The divisor is a whole number: with the PC's timer clock of 1193182 Hz, 700 Hz gives 1704.
    if (now && !sounding && event.state.divisor == pc::pit_clock_hz / freq_hz) ++tones;
    sounding = now;
  }
  return tones;
}

Bytes PictureOf(uint8_t fill) { return Bytes(572, fill); }

// A name longer than 16 characters is cut, a shorter one filled up: AB is followed by 14 pad
// bytes.
Bytes NameRecord(const std::string& name, uint8_t pad) {
  Bytes record(16, pad);
  std::copy_n(name.begin(), std::min<size_t>(name.size(), 16), record.begin());
  return record;
}

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

std::vector<std::pair<std::string, uint64_t>> FolderChecksums(const fs::path& dir) {
  std::vector<std::pair<std::string, uint64_t>> sums;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    uint64_t hash = 1469598103934665603ull;
    for (std::istreambuf_iterator<char> it(in), end; it != end; ++it) {
      hash = (hash ^ static_cast<uint8_t>(*it)) * 1099511628211ull;
    }
    // Relative paths let two copies of a folder in different places compare equal.
    sums.emplace_back(fs::relative(entry.path(), dir).string(), hash);
  }
  // The order in which a folder is walked is unspecified, so the list is sorted to make two
  // results comparable.
  std::sort(sums.begin(), sums.end());
  return sums;
}

}  // namespace viewer_app_test
