// The programs played in real time in the window, under a private X server, and in the page, in
// chromium: each scenario's script runs on the headless host, then with --pc-script in the window
// (with `?script=...&realtime` in the page) against the real clock, and every snapshot the window
// or the page writes must equal, pixel for pixel, the headless host's snapshot of the same script
// at the same moment or within 2.5 s of it (a busy machine may run the program late, and take its
// snapshot a little late): the headless host snaps every 50 ms around each moment. The Speed
// test's clock is also compared by the value it shows: after three seconds without input it shows
// a value at least three seconds later. The exit status and, in the window, the text the program
// leaves on the screen (the game's farewell) must be the headless run's too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "support/private_display.h"
#include "support/processes.h"
#include "tests/support/png_picture.h"

namespace realtime_test {
namespace {

namespace fs = std::filesystem;
using dosbox_test::CommandResult;
using test_png::Picture;

constexpr const char* fixed_moment = "2026-12-25T10:00:00";
constexpr int headless_timeout_ms = 60000;
// A loaded machine may run the window or the page slowly: the run is given far longer than its
// script.
constexpr int run_timeout_ms = 240000;
constexpr const char* timeout_s = "200";
// A snapshot seen may show what the headless host showed up to this long before or after its
// moment, in steps of moment_step_ms.
constexpr int64_t moment_window_ms = 2500;
constexpr int64_t moment_step_ms = 50;

enum class Program { game, viewer };
enum class Host { window, page };

// A part of the picture compared by the value it shows rather than pixel for pixel.
struct Cell {
  int x0, y0, x1, y1;  // x0 <= x < x1, y0 <= y < y1
};
// The Speed test's clock, h:mm:ss in large digits at the play area's top right.
constexpr Cell speed_clock{488, 30, 640, 60};

struct Scenario {
  std::string name;
  Program program;
  std::string script;
  // Snapshots whose clock cell is compared by value, in the order the clock must advance, with
  // the least number of seconds each must show past the one before.
  std::vector<std::pair<std::string, int>> clock_snaps = {};
};

std::ostream& operator<<(std::ostream& out, const Scenario& s) { return out << s.name; }
std::ostream& operator<<(std::ostream& out, Host h) { return out << (h == Host::window ? "window" : "page"); }

// The game's openings: the title's motto plays for about three seconds, and keys typed during it
// are flushed (the first `key a` must change nothing); Space then starts Look mode.
const std::string game_opening =
    "wait 1000\nkey a\nwait 2500\nsnap title\n"
    "key space\nwait 1900\nsnap look_card\n";
const std::string game_ending = "key esc\nwait 800\nsnap quit_dialog\nkey y\nwait 4000\n";

const std::vector<Scenario> scenarios = {
    // Look mode paces itself, and a busy machine may run it late: its snapshots follow waits, and
    // it is left for screens that do not depend on where it was.
    {"game_look_messages", Program::game,
     game_opening + "wait 7000\nsnap look_card_2\n"
                    "key f4\nwait 300\nkey down down down enter\nwait 1500\nsnap messages\n"
                    "key space\nwait 1500\nsnap message_shown\n"
                    "type abc\nwait 800\nsnap fill_in\n" +
         game_ending},
    // The mode menu over Type mode, which waits for keys: over Look mode it would show whichever
    // card a busy machine had reached.
    {"game_type_menu_help", Program::game,
     game_opening + "key f4\nwait 800\nkey down enter\nwait 1500\nsnap type_mode\n"
                    "key f4\nwait 800\nsnap mode_menu\nkey esc\nwait 500\n"
                    "key f1\nwait 800\nsnap help\nkey esc\nwait 500\n"
                    "type hq\nwait 2500\nsnap type_letters\n" +
         game_ending},
    {"game_speed_test", Program::game,
     game_opening + "key f4\nwait 800\nkey down down enter\nwait 1500\nsnap speed_start\n"
                    "wait 3000\nsnap speed_later\n"
                    "type a\nwait 1000\nsnap speed_wrong\n"
                    "type w\nwait 1500\nsnap speed_right\n" +
         game_ending,
     {{"speed_start", 0}, {"speed_later", 3}, {"speed_wrong", 0}, {"speed_right", 0}, {"quit_dialog", 0}}},
    {"viewer_selector_library_font", Program::viewer,
     "wait 800\nsnap selector\n"
     "key down enter\nwait 800\nsnap library_page\n"
     "key esc\nwait 800\nsnap selector_again\n"
     "key up enter\nwait 800\nsnap font_page\n"
     "key esc\nwait 800\nkey esc\nwait 1000\n"},
};

bool inside(const Cell& c, int x, int y) { return x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1; }

// Pixels that differ outside `masked` (none: the whole picture), and the first one.
uint32_t differing_pixels(const Picture& a, const Picture& b, const std::optional<Cell>& masked,
                          std::string& first) {
  if (a.width != b.width || a.height != b.height) {
    first = "sizes " + std::to_string(a.width) + "x" + std::to_string(a.height) + " and " +
            std::to_string(b.width) + "x" + std::to_string(b.height);
    return static_cast<uint32_t>(a.pixels.size()) + 1;
  }
  uint32_t count = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if (masked && inside(*masked, x, y)) continue;
      if (a.argb(x, y) == b.argb(x, y)) continue;
      if (count++ == 0) first = "(" + std::to_string(x) + "," + std::to_string(y) + ")";
    }
  }
  return count;
}

// The pixels of `cell`.
std::vector<uint32_t> cell_pixels(const Picture& p, const Cell& cell) {
  std::vector<uint32_t> out;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      if (inside(cell, x, y)) out.push_back(p.argb(x, y));
    }
  }
  return out;
}

std::vector<std::string> snap_names(const std::string& script) {
  std::vector<std::string> names;
  std::istringstream in(script);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("snap ", 0) == 0) names.push_back(line.substr(5));
  }
  return names;
}

// The program's command line for a run of its own: it starts in a fresh copy of its data in
// C:\FILES, as in the page, drive C: being `work`/data_`run`, so that no run sees what another
// left.
std::vector<std::string> program_command(const Scenario& s, const fs::path& work, const std::string& run = "start") {
  const fs::path source(SUITE_SOURCE_DIR);
  const fs::path data = s.program == Program::game ? source / "game" / "data" : source / "viewer" / "samples";
  const fs::path drive = work / ("data_" + run);
  const fs::path start = drive / "files";
  std::error_code ignored;
  fs::remove_all(drive, ignored);
  fs::create_directories(start);
  for (const fs::directory_entry& e : fs::directory_iterator(data)) {
    if (e.is_regular_file()) fs::copy_file(e.path(), start / e.path().filename());
  }
  return {s.program == Program::game ? HOISTEL_PROGRAM : PSDISPLAY_PROGRAM, "--pc-drive=C:" + drive.string(),
          "--pc-dir=" + start.string(),
          "--pc-date=" + std::string(fixed_moment), "--pc-script=" + (work / "script.txt").string()};
}

// The clock's values as the headless host showed them, second by second: the Speed test entered
// as in the scenario, then a snapshot every half second; each distinct clock cell in turn.
std::vector<std::vector<uint32_t>> headless_clock_values(const Scenario& s, const fs::path& work) {
  const std::string first_clock = s.clock_snaps.front().first;
  std::string script = s.script.substr(0, s.script.find("snap " + first_clock));
  for (int i = 0; i < 30; ++i) script += "snap clock_" + std::to_string(i) + "\nwait 500\n";
  const fs::path dir = work / "clock";
  fs::create_directories(dir);
  std::ofstream(dir / "script.txt") << script;
  std::vector<std::string> command = program_command(s, work, "clock");
  command.back() = "--pc-script=" + (dir / "script.txt").string();
  command.insert(command.end(), {"--pc-headless", "--pc-out=" + dir.string(), "--pc-timeout=60"});
  dosbox_test::run_command(command, headless_timeout_ms);
  std::vector<std::vector<uint32_t>> values;
  for (int i = 0; i < 30; ++i) {
    const std::optional<Picture> p = test_png::read_png(dir / ("clock_" + std::to_string(i) + ".png"));
    if (!p) break;
    std::vector<uint32_t> cell = cell_pixels(*p, speed_clock);
    if (values.empty() || values.back() != cell) values.push_back(std::move(cell));
  }
  return values;
}

// The headless host's pictures around the moment of snapshot `name`, every 50 ms from up to
// 2.5 s before it (no further back than the waits just before it: never before the input that led
// to it) to 2.5 s after it, and which of them is the moment itself.
struct Moments {
  std::vector<Picture> pictures;
  size_t at = 0;
};

Moments headless_moments(const Scenario& s, const fs::path& work, const std::string& name) {
  std::vector<std::string> lines;
  std::istringstream in(s.script.substr(0, s.script.find("snap " + name + "\n")));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  int64_t waited_ms = 0;
  while (!lines.empty() && lines.back().rfind("wait ", 0) == 0) {
    waited_ms += std::stoll(lines.back().substr(5));
    lines.pop_back();
  }
  const int64_t back_ms = std::min<int64_t>(waited_ms, moment_window_ms);
  std::string script;
  for (const std::string& line : lines) script += line + "\n";
  script += "wait " + std::to_string(waited_ms - back_ms) + "\n";
  const int64_t count = (back_ms + moment_window_ms) / moment_step_ms + 1;
  for (int64_t i = 0; i < count; ++i) {
    script += "snap " + name + "_" + std::to_string(i) + "\nwait " + std::to_string(moment_step_ms) + "\n";
  }
  const fs::path dir = work / "headless";
  std::ofstream(dir / (name + ".txt")) << script;
  std::vector<std::string> command = program_command(s, work, name);
  command.back() = "--pc-script=" + (dir / (name + ".txt")).string();
  command.insert(command.end(), {"--pc-headless", "--pc-out=" + dir.string(), "--pc-timeout=100"});
  dosbox_test::run_command(command, headless_timeout_ms);
  Moments moments;
  moments.at = static_cast<size_t>(back_ms / moment_step_ms);
  for (int64_t i = 0; i < count; ++i) {
    std::optional<Picture> p = test_png::read_png(dir / (name + "_" + std::to_string(i) + ".png"));
    if (!p) break;
    moments.pictures.push_back(std::move(*p));
  }
  return moments;
}

class InRealTime : public ::testing::TestWithParam<std::tuple<Scenario, Host>> {};

TEST_P(InRealTime, EverySnapshotIsTheHeadlessHosts) {
  const Scenario& s = std::get<0>(GetParam());
  const Host host = std::get<1>(GetParam());
  const fs::path work = fs::path(SUITE_BINARY_DIR) / "tests" / "realtime" / "runs" /
                        (s.name + (host == Host::window ? "_window" : "_page"));
  std::error_code ignored;
  fs::remove_all(work, ignored);
  fs::create_directories(work / "headless");
  fs::create_directories(work / "seen");
  std::ofstream(work / "script.txt") << s.script;

  std::vector<std::string> headless = program_command(s, work, "headless");
  headless.insert(headless.end(), {"--pc-headless", "--pc-out=" + (work / "headless").string(), "--pc-timeout=100"});
  const CommandResult expected = dosbox_test::run_command(headless, headless_timeout_ms);
  ASSERT_TRUE(expected.ended && expected.status == 0) << "headless run: status " << expected.status;

  if (host == Host::window) {
    host::test::PrivateDisplay display;
    ASSERT_TRUE(display.ok()) << display.error();
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<std::string> window = program_command(s, work, "window");
    window.insert(window.end(), {"--pc-out=" + (work / "seen").string(), std::string("--pc-timeout=") + timeout_s});
    const CommandResult seen = dosbox_test::run_command(window, run_timeout_ms);
    ASSERT_TRUE(seen.ended) << "the window did not end";
    EXPECT_EQ(seen.status, 0) << "the window's exit status";
    EXPECT_EQ(seen.output, expected.output) << "the text the program left on the screen";
  } else {
    std::string snaps;
    for (const std::string& name : snap_names(s.script)) snaps += (snaps.empty() ? "" : ",") + name;
    const CommandResult seen = dosbox_test::run_command(
        {"node", SUITE_SOURCE_DIR "/tests/realtime/page_run.mjs", SUITE_SOURCE_DIR "/build/web",
         s.program == Program::game ? "hoistel" : "psdisplay", (work / "script.txt").string(),
         (work / "seen").string(), timeout_s, snaps, "--pc-date=" + std::string(fixed_moment)},
        run_timeout_ms);
    ASSERT_TRUE(seen.ended) << "the page's run did not end";
    EXPECT_NE(seen.output.find("snapped\n"), std::string::npos) << "the page's run: " << seen.output;
    EXPECT_NE(seen.output.find("exit 0\n"), std::string::npos) << "the page's exit status: " << seen.output;
  }

  std::vector<std::vector<uint32_t>> clock_values;
  if (!s.clock_snaps.empty()) clock_values = headless_clock_values(s, work);
  int last_clock = -1;
  for (const std::string& name : snap_names(s.script)) {
    const std::optional<Picture> got = test_png::read_png(work / "seen" / (name + ".png"));
    ASSERT_TRUE(got.has_value()) << "the " << host << " wrote no snapshot " << name;
    const Moments moments = headless_moments(s, work, name);
    ASSERT_GT(moments.pictures.size(), moments.at) << "no headless snapshot " << name;
    bool matched = false;
    for (const Picture& moment : moments.pictures) {
      std::string where;
      matched = matched || differing_pixels(*got, moment, std::nullopt, where) == 0;
    }
    std::string first;
    const uint32_t differing = differing_pixels(*got, moments.pictures[moments.at], std::nullopt, first);
    const std::string at_moment = name + "_" + std::to_string(moments.at) + ".png";
    EXPECT_TRUE(matched) << name << ": no headless snapshot within 2.5 s of that moment matches; " << differing
                         << " pixels differ from the moment's own, first " << first << "; compare "
                         << (work / "seen" / (name + ".png")) << " with " << (work / "headless" / at_moment);
    for (const auto& [clock_snap, at_least_s] : s.clock_snaps) {
      if (clock_snap != name) continue;
      const std::vector<uint32_t> shown = cell_pixels(*got, speed_clock);
      int value = -1;
      for (size_t i = 0; i < clock_values.size(); ++i) {
        if (clock_values[i] == shown) value = static_cast<int>(i);
      }
      ASSERT_GE(value, 0) << name << ": the window's clock shows no value the headless run showed";
      if (last_clock >= 0) {
        EXPECT_GE(value - last_clock, at_least_s) << name << ": the clock did not move on";
      }
      last_clock = value;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, InRealTime,
                         ::testing::Combine(::testing::ValuesIn(scenarios), ::testing::Values(Host::window, Host::page)),
                         [](const ::testing::TestParamInfo<std::tuple<Scenario, Host>>& p) {
                           return std::get<0>(p.param).name + (std::get<1>(p.param) == Host::window ? "_window" : "_page");
                         });

}  // namespace
}  // namespace realtime_test
