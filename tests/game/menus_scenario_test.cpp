// The whole game on the headless host, driven by a script: every mode is reached through the
// mode menu, and every window of the function keys is opened by its key and by its entry in the
// status bar. Each window must close back to exactly the play screen it covered, a window opened
// with the mouse must look as the one opened by its key, and the windows must look as reviewed.
//
// Snapshots go to <build>/tests/game/snapshots/menus/. The golden images of tests/game/golden/menus/ hold
// the part of the screen each window covers. After a deliberate change, look at the snapshots
// and run with SUITE_UPDATE_GOLDEN=1 to make those parts the new golden images.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/entry.h"
#include "launch/launcher.h"
#include "support/golden_images.h"

namespace game_test {
namespace {

namespace fs = std::filesystem;

// A headless script, written command by command.
class Script {
 public:
  void command(const std::string& line) { text_ += line + "\n"; }
  void wait(int ms) { command("wait " + std::to_string(ms)); }
  void key(const std::string& name, int then_ms = 300) {
    command("key " + name);
    wait(then_ms);
  }
  void snap(const std::string& name) { command("snap " + name); }
  void mouse(int x, int y) {
    command("mouse " + std::to_string(x) + " " + std::to_string(y));
    wait(200);
  }
  void click(const char* button, int then_ms = 300) {
    command(std::string("click ") + button);
    wait(then_ms);
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// A window of the function keys: the key that opens it, its status-bar entry, and how it is
// closed by key and by mouse.
struct Window {
  const char* name;
  const char* open_key;
  int status_bar_x;
  const char* close_key;
  const char* close_button;
};
const Window windows[] = {
    {"help", "f1", 40, "esc", "right"},      {"file_selection", "f2", 120, "esc", "right"},
    {"sound_window", "f3", 200, "esc", "right"}, {"mode_menu", "f4", 300, "esc", "right"},
    {"credits", "f10", 450, "space", "left"}, {"quit_dialog", "esc", 600, "n", "right"},
};

// What each window covers: its golden image holds only that part of the screen, which is the
// window's own drawing whatever the play mode under it.
constexpr PixelRect help_area{2, 8, 470, 120};
constexpr PixelRect file_selection_area{88, 8, 272, 86};
constexpr PixelRect file_error_box_area{276, 18, 438, 38};  // the loader's box beside it
constexpr PixelRect sound_window_area{168, 8, 330, 86};
constexpr PixelRect mode_menu_area{256, 8, 432, 80};
constexpr PixelRect credits_area{218, 72, 428, 142};
constexpr PixelRect quit_dialog_area{218, 72, 418, 126};

// The part `area` of snapshot `snapshot` must match golden image `name`.
struct Golden {
  std::string snapshot;
  PixelRect area;
  std::string name;
};

// Snapshot pairs that must be equal, and snapshots that must match their golden images.
struct Checks {
  std::vector<std::pair<std::string, std::string>> same;
  std::vector<Golden> golden;
};

// Chooses mode `item` (0 to 3) in the mode menu from the first item.
void choose_mode(Script& s, int item) {
  s.key("f4");
  for (int i = 0; i < item; ++i) s.key("down", 100);
  s.key("enter", 800);
}

// On the Type screen with a card: each window by its key, with golden images of what it shows.
void windows_by_key(Script& s, Checks& checks) {
  s.snap("type_card");
  auto closed = [&](const std::string& name) {
    s.snap("type_after_" + name);
    checks.same.emplace_back("type_card", "type_after_" + name);
  };
  auto shown = [&](const std::string& name, const PixelRect& area) {
    s.snap(name);
    checks.golden.push_back(Golden{name, area, name});
  };

  s.key("f1");
  shown("help_page1", help_area);
  for (int page = 2; page <= 5; ++page) {
    s.key("pgdn");
    shown("help_page" + std::to_string(page), help_area);
  }
  s.key("esc");
  closed("help");

  s.key("f2", 500);
  shown("file_selection", file_selection_area);
  s.key("esc");
  closed("file_selection");

  s.key("f3");
  shown("sound_window", sound_window_area);
  s.key("down");
  s.key("enter");
  shown("sound_window_voice_off", sound_window_area);
  s.key("up");
  s.key("space");
  shown("sound_window_both_off", sound_window_area);
  s.key("enter");
  s.key("down");
  s.key("enter");
  s.key("esc");
  closed("sound_window");

  s.key("f4");
  shown("mode_menu_type", mode_menu_area);
  s.key("esc");
  closed("mode_menu");

  s.key("f10");
  shown("credits", credits_area);
  s.key("space");
  closed("credits");

  s.key("esc");
  shown("quit_dialog", quit_dialog_area);
  s.key("n");
  closed("quit_dialog");
}

// With sound off a wrong key in Type mode sounds nothing; with sound on again it sounds.
void sound_switch(Script& s) {
  s.key("f3");
  s.key("enter");
  s.key("esc");
  s.command("mark sound off");
  s.key("1");
  s.command("mark sound on");
  s.key("f3");
  s.key("enter");
  s.key("esc");
  s.key("1");
  s.command("mark end of sound");
}

// On the Messages screen: each window by its key and by its status-bar entry.
void windows_by_key_and_mouse(Script& s, Checks& checks) {
  for (const Window& w : windows) {
    const std::string name = w.name;
    s.mouse(w.status_bar_x, 5);
    s.snap("messages_before_" + name);
    s.key(w.open_key, 500);
    s.snap("messages_key_" + name);
    s.key(w.close_key);
    s.snap("messages_after_key_" + name);
    s.click("left", 500);
    s.snap("messages_mouse_" + name);
    s.click(w.close_button);
    s.snap("messages_after_mouse_" + name);
    checks.same.emplace_back("messages_before_" + name, "messages_after_key_" + name);
    checks.same.emplace_back("messages_before_" + name, "messages_after_mouse_" + name);
    checks.same.emplace_back("messages_key_" + name, "messages_mouse_" + name);
  }
}

// A name that cannot be opened shows the error box; the name offered first loads, and the
// prompt for the new file stands where the old one stood.
void file_loads(Script& s, Checks& checks) {
  s.mouse(16, 5);
  s.snap("messages_before_load");
  s.key("f2", 500);
  for (int i = 0; i < 8; ++i) s.key("backspace", 50);
  s.command("type nofile");
  s.wait(200);
  s.key("enter");
  s.snap("file_open_error");
  checks.golden.push_back(Golden{"file_open_error", file_error_box_area, "file_open_error"});
  checks.golden.push_back(Golden{"file_open_error", file_selection_area, "file_selection_typed_name"});
  s.key("space");
  s.snap("messages_after_open_error");
  checks.same.emplace_back("messages_before_load", "messages_after_open_error");

  s.key("f2", 500);
  s.key("enter", 500);
  s.snap("messages_after_load");
  checks.same.emplace_back("messages_before_load", "messages_after_load");
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The trace lines from the one that holds `from` up to the one that holds `to`.
std::string trace_between(const std::string& trace, const std::string& from, const std::string& to) {
  const size_t start = trace.find(from);
  const size_t end = trace.find(to);
  if (start == std::string::npos || end == std::string::npos || end < start) return "<marks not found>";
  return trace.substr(start, end - start);
}

// Runs the game on the headless host with the script, its snapshots and trace going to
// <build>/tests/game/snapshots/<folder>; the script must end through the quit dialog.
fs::path run_game(const Script& s, const std::string& folder, pc::AdapterKind adapter) {
  const fs::path out = fs::path(SUITE_BINARY_DIR) / "tests" / "game" / "snapshots" / folder;
  fs::remove_all(out);
  fs::create_directories(out);
  {
    std::ofstream(out / "script.txt") << s.text();
  }
  host::Options options;
  options.headless = true;
  options.script_path = (out / "script.txt").string();
  options.out_dir = out.string();
  options.timeout_s = 600;
  options.program_args = {"HOISTEL"};
  options.machine.adapter = adapter;
  options.machine.dos.start_dir = (fs::path(SUITE_SOURCE_DIR) / "game" / "data").string();
  const pc::ProgramResult result = host::headless::run(options, &hoistel_main);
  EXPECT_EQ(result.exit_status, 0) << "the game ends through the quit dialog";
  return out;
}

TEST(MenusScenario, EveryWindowClosesBackToThePlayScreenItCovered) {
  Script s;
  Checks checks;
  s.wait(4000);           // the title screen is drawn and spoken before it waits for a key
  s.key("space", 1500);
  s.key("f4");
  s.snap("mode_menu_look");
  checks.golden.push_back(Golden{"mode_menu_look", mode_menu_area, "mode_menu_look"});
  s.key("esc");

  choose_mode(s, 1);
  s.key("b", 1500);
  windows_by_key(s, checks);
  sound_switch(s);

  choose_mode(s, 2);
  s.key("f4");
  s.snap("mode_menu_speed_test");
  checks.golden.push_back(Golden{"mode_menu_speed_test", mode_menu_area, "mode_menu_speed_test"});
  s.key("esc");

  choose_mode(s, 3);
  s.key("f4");
  s.snap("mode_menu_messages");
  checks.golden.push_back(Golden{"mode_menu_messages", mode_menu_area, "mode_menu_messages"});
  s.key("esc");
  windows_by_key_and_mouse(s, checks);
  file_loads(s, checks);

  choose_mode(s, 0);
  s.key("f4");
  s.snap("mode_menu_back_to_look");
  checks.golden.push_back(Golden{"mode_menu_back_to_look", mode_menu_area, "mode_menu_back_to_look"});
  s.key("esc");
  s.key("esc");
  s.key("y");

  const fs::path out = run_game(s, "menus", pc::AdapterKind::vga);

  for (const auto& [a, b] : checks.same) {
    EXPECT_EQ(picture_differences(out / (a + ".png"), out / (b + ".png")), std::vector<std::string>{}) << a << " and " << b;
  }
  const fs::path golden = fs::path(SUITE_SOURCE_DIR) / "tests" / "game" / "golden" / "menus";
  for (const Golden& g : checks.golden) expect_snapshot_matches_golden(out / (g.snapshot + ".png"), g.area, golden, g.name);

  const std::string trace = read_file(out / "trace.txt");
  EXPECT_EQ(trace_between(trace, "mark sound off", "mark sound on").find(" tone "), std::string::npos)
      << "no tone while sound is off:\n" << trace_between(trace, "mark sound off", "mark sound on");
  EXPECT_NE(trace_between(trace, "mark sound on", "mark end of sound").find(" tone 50 100"), std::string::npos)
      << "the wrong key's tone once sound is on again";
}

// A CGA shows the help text and the key lines of F2 and F3 black on their white windows, where
// the 16-colour screens show them exclusive-ored in brown.
TEST(MenusScenario, TheHelpAndTheKeyLinesReadInTwoColours) {
  Script s;
  std::vector<Golden> golden;
  auto shown = [&](const std::string& name, const PixelRect& area) {
    s.snap(name);
    golden.push_back(Golden{name, area, name});
  };
  s.wait(4000);
  s.key("space", 1500);
  s.key("f1");
  shown("cga_help_page1", help_area);
  for (int page = 2; page <= 5; ++page) s.key("pgdn", 100);
  shown("cga_help_page5", help_area);
  s.key("esc");
  s.key("f2", 500);
  shown("cga_file_selection", file_selection_area);
  s.key("esc");
  s.key("f3");
  shown("cga_sound_window", sound_window_area);
  s.key("esc");
  s.key("esc");
  s.key("y");

  const fs::path out = run_game(s, "menus_two_colours", pc::AdapterKind::cga);
  const fs::path golden_dir = fs::path(SUITE_SOURCE_DIR) / "tests" / "game" / "golden" / "menus";
  for (const Golden& g : golden) expect_snapshot_matches_golden(out / (g.snapshot + ".png"), g.area, golden_dir, g.name);
}

}  // namespace
}  // namespace game_test
