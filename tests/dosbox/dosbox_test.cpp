// Both DOS executables in DOSBox, a PC that nobody here wrote, against the headless host on the
// same inputs: each scenario runs on the headless host with snapshots, then in DOSBox, where the
// same keys are typed once the screen before them is there, and every capture must equal its
// snapshot pixel for pixel, text cells included (TESTAID.COM points the graphics font at the
// machine's own font and fixes the clock that seeds the game's random letters). The game's last
// screen, the farewell, is read as text (SCREEN.COM) and its exit code through ERRORLEVEL.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/dosbox_session.h"
#include "support/private_display.h"
#include "support/processes.h"
#include "support/screen_picture.h"

namespace dosbox_test {
namespace {

namespace fs = std::filesystem;

constexpr int headless_timeout_ms = 120000;
constexpr int screen_timeout_ms = 60000;
constexpr int end_timeout_ms = 60000;
constexpr int display_attempts = 3;
constexpr const char* fixed_moment = "2026-12-25T10:00:00";  // the moment TESTAID.COM answers with

enum class Program { game, viewer };

// One input and the screen it leads to: the headless script's lines, the same keys as X key
// names for DOSBox, and the snapshot's name (none for the input that ends the program).
struct Step {
  std::string headless;
  std::vector<std::string> keys;
  std::string screen;
};

struct Scenario {
  std::string name;
  Program program;
  std::string dosbox_machine;
  std::string adapter;
  bool mouse_driver = true;  // false: NOMOUSE.COM puts a stub with no driver on interrupt 33h
};

std::ostream& operator<<(std::ostream& out, const Scenario& s) { return out << s.name; }

// The game: the title while the motto plays, a Look card once its name has been spoken, the
// help window over it, the mode menu, the Messages screen chosen in it, the quit dialog, and Y.
const std::vector<Step> game_steps = {
    {"wait 3500", {}, "title"},
    {"key space\nwait 1900", {"space"}, "look_card"},
    {"key f1\nwait 500", {"F1"}, "help"},
    {"key esc\nwait 100\nkey f4\nwait 500", {"Escape", "F4"}, "mode_menu"},
    {"key down down down enter\nwait 1500", {"Down", "Down", "Down", "Return"}, "messages"},
    {"key esc\nwait 500", {"Escape"}, "quit_dialog"},
    {"key y\nwait 4000", {"y"}, ""},
};

// The viewer on the sample libraries: the selector, HARBOUR's first page of pictures, the
// selector again, BIG's first font page, and Esc twice.
const std::vector<Step> viewer_steps = {
    {"wait 500", {}, "selector"},
    {"key down enter\nwait 500", {"Down", "Return"}, "library_page"},
    {"key esc\nwait 500", {"Escape"}, "selector_again"},
    {"key up enter\nwait 500", {"Up", "Return"}, "font_page"},
    {"key esc\nwait 500", {"Escape"}, "selector_after_font"},
    {"key esc\nwait 1000", {"Escape"}, ""},
};

fs::path make_work_dir(const std::string& name) {
  const fs::path base = fs::path(SUITE_BINARY_DIR) / "tests" / "dosbox" / "runs" / name;
  std::error_code ignored;
  fs::remove_all(base, ignored);
  fs::create_directories(base / "c");
  fs::create_directories(base / "headless");
  return base;
}

void copy_folder_files(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  for (const fs::directory_entry& e : fs::directory_iterator(from)) {
    if (e.is_regular_file()) fs::copy_file(e.path(), to / e.path().filename());
  }
}

std::vector<std::string> non_blank_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\0')) line.pop_back();
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

std::string file_text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// DOSBox on a private X server of its own. Now and then, with many X servers starting and
// stopping at once, DOSBox cannot open the display it was given, however often it tries; a new
// server then helps.
struct RunningDosbox {
  std::unique_ptr<host::test::PrivateDisplay> display;
  std::unique_ptr<DosboxSession> session;
  std::string trouble;  // empty when DOSBox runs
};

RunningDosbox start_dosbox(const fs::path& work, const std::string& machine, const std::vector<std::string>& batch) {
  RunningDosbox running;
  for (int attempt = 0; attempt < display_attempts; ++attempt) {
    running.session.reset();
    running.display = std::make_unique<host::test::PrivateDisplay>();
    if (!running.display->ok()) {
      running.trouble = running.display->error();
      continue;
    }
    running.session = std::make_unique<DosboxSession>(work, machine, batch);
    running.trouble = running.session->error();
    if (running.trouble.empty()) break;
  }
  return running;
}

class DosboxComparison : public ::testing::TestWithParam<Scenario> {};

TEST_P(DosboxComparison, EveryScreenEqualsTheHeadlessSnapshot) {
  const Scenario& scenario = GetParam();
  const bool game = scenario.program == Program::game;
  const std::vector<Step>& steps = game ? game_steps : viewer_steps;
  const fs::path source(SUITE_SOURCE_DIR);
  const fs::path work = make_work_dir(scenario.name);
  const fs::path drive = work / "c";

  // C:\ holds the executable and the helpers; the game's data beside it, the viewer's samples
  // in C:\SAMPLES, where it starts.
  const fs::path executables(DOS_EXECUTABLES_DIR);
  const std::string exe = game ? "HOISTEL.EXE" : "PSDISP.EXE";
  fs::copy_file(executables / exe, drive / exe);
  copy_folder_files(DOS_HELPERS_DIR, drive);
  const fs::path start_dir = game ? drive : drive / "SAMPLES";
  copy_folder_files(game ? source / "game" / "data" : source / "viewer" / "samples", start_dir);

  // The headless run, whose snapshots are what DOSBox must show.
  std::string script;
  for (const Step& step : steps) {
    script += step.headless + "\n";
    if (!step.screen.empty()) script += "snap " + step.screen + "\n";
  }
  std::ofstream(work / "script.txt") << script;
  const CommandResult headless = run_command(
      {game ? HOISTEL_PROGRAM : PSDISPLAY_PROGRAM, "--pc-headless", "--pc-script=" + (work / "script.txt").string(),
       "--pc-out=" + (work / "headless").string(), "--pc-adapter=" + scenario.adapter,
       "--pc-drive=C:" + drive.string(), "--pc-dir=" + start_dir.string(), "--pc-date=" + std::string(fixed_moment),
       std::string("--pc-mouse=") + (scenario.mouse_driver ? "yes" : "no"),
       "--pc-timeout=100"},
      headless_timeout_ms);
  ASSERT_TRUE(headless.ended && headless.status == 0) << "headless run: status " << headless.status;
  // The headless run leaves nothing in the drive that DOSBox should not see.
  std::error_code ignored;
  fs::remove(drive / "trace.txt", ignored);

  const std::string start = game ? "HOISTEL" : "C:\\PSDISP";
  RunningDosbox running = start_dosbox(work, scenario.dosbox_machine,
                                       {"@echo off", scenario.mouse_driver ? "" : "NOMOUSE", "TESTAID",
                                        game ? "" : "cd SAMPLES", start,
                                        "if errorlevel 1 goto failed", "echo 0 > C:\\EXIT.TXT", "goto done",
                                        ":failed", "echo failed > C:\\EXIT.TXT", ":done", "cd \\", "SCREEN", "exit"});
  ASSERT_EQ(running.trouble, "");
  DosboxSession& dosbox = *running.session;

  for (const Step& step : steps) {
    // The keys that end the program may find DOSBox's window gone before xdotool is done.
    const bool typed = step.keys.empty() || dosbox.type_keys(step.keys);
    if (step.screen.empty()) continue;
    ASSERT_TRUE(typed) << "xdotool could not type into DOSBox";
    const std::optional<test_png::Picture> snapshot = test_png::read_png(work / "headless" / (step.screen + ".png"));
    ASSERT_TRUE(snapshot.has_value()) << "no headless snapshot " << step.screen;
    const fs::path capture = work / (step.screen + "_dosbox.png");
    const PictureDifference difference = dosbox.wait_for_screen(*snapshot, screen_timeout_ms, capture);
    ASSERT_TRUE(difference.comparable && difference.differing_pixels == 0)
        << scenario.name << " " << step.screen << ": " << difference.differing_pixels << " pixels differ, first "
        << difference.first << "; compare " << capture << " with " << (work / "headless" / (step.screen + ".png"));
  }

  ASSERT_TRUE(dosbox.wait_for_end(end_timeout_ms)) << "DOSBox did not end after the program";
  EXPECT_EQ(non_blank_lines(file_text(drive / "EXIT.TXT")), std::vector<std::string>{"0"}) << "the exit code";
  EXPECT_EQ(non_blank_lines(file_text(drive / "SCREEN.TXT")), non_blank_lines(headless.output))
      << "the text screen the program left";
}

INSTANTIATE_TEST_SUITE_P(Programs, DosboxComparison,
                         ::testing::Values(Scenario{"game_vga", Program::game, "svga_s3", "vga"},
                                           Scenario{"game_ega", Program::game, "ega", "ega"},
                                           Scenario{"game_cga", Program::game, "cga", "cga"},
                                           // The game must offer no mouse and its menus must work by keys.
                                           Scenario{"game_no_mouse_driver", Program::game, "svga_s3", "vga", false},
                                           Scenario{"viewer_vga", Program::viewer, "svga_s3", "vga"},
                                           Scenario{"viewer_ega", Program::viewer, "ega", "ega"},
                                           Scenario{"viewer_cga", Program::viewer, "cga", "cga"}),
                         [](const ::testing::TestParamInfo<Scenario>& param) { return param.param.name; });

// The sound kit's player on DOSBox's timer: SNDCHECK.EXE shows a blue screen while it plays
// 10240 bytes, which take about five seconds; a key is typed once the screen is blue.
TEST(DosboxSoundKit, PlaysAtItsRateKeepsKeysAndLeavesTheClockAtItsPace) {
  const fs::path work = make_work_dir("sound_kit");
  fs::copy_file(fs::path(DOS_EXECUTABLES_DIR) / "SNDCHECK.EXE", work / "c" / "SNDCHECK.EXE");
  RunningDosbox running = start_dosbox(work, "svga_s3", {"@echo off", "SNDCHECK", "exit"});
  ASSERT_EQ(running.trouble, "");
  const test_png::Picture blue_screen{320, 200, std::vector<uint32_t>(320 * 200, 0xFF0000AAu)};
  const PictureDifference playing = running.session->wait_for_screen(blue_screen, screen_timeout_ms, work / "playing.png");
  ASSERT_EQ(playing.differing_pixels, 0u) << "SNDCHECK did not start playing: " << playing.first;
  ASSERT_TRUE(running.session->type_keys({"b"}));
  ASSERT_TRUE(running.session->wait_for_end(end_timeout_ms)) << "DOSBox did not end after SNDCHECK";
  std::istringstream result(file_text(work / "c" / "SOUND.TXT"));
  uint32_t playing_ticks = 0, waiting_ticks = 0, key_word = 0;
  ASSERT_TRUE(result >> playing_ticks >> waiting_ticks >> key_word) << "SOUND.TXT: " << result.str();
  // 10240 bytes of 8 samples at 1193182 / 72 a second are 90 ticks of 65536 / 1193182 s.
  EXPECT_NEAR(playing_ticks, 90, 1) << "the BIOS clock went on at its pace while the samples played";
  // About 18 ticks (DOSBox's wait comes out a little short); left at the player's rate the
  // timer would have ticked some 16,000 times.
  EXPECT_GE(waiting_ticks, 16u) << "the timer is back at its own rate";
  EXPECT_LE(waiting_ticks, 20u) << "the timer is back at its own rate";
  EXPECT_EQ(key_word, 0x3062u) << "the key typed while the samples played was kept";
}

}  // namespace
}  // namespace dosbox_test
