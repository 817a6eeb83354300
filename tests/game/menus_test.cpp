// The windows of F2, F3 and F4 on the machine: what their keys and clicks choose, the settings and
// the mode they leave, the screen and the window stack they put back, and the message file a
// selection loads or, when it cannot, keeps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/graphics/bios_text.h"
#include "game/graphics/video_setup.h"
#include "game/graphics/windows.h"
#include "game/main_loop.h"
#include "game/modes/message_files.h"
#include "game/modes/messages_mode.h"
#include "game/shell/function_key_menus.h"
#include "game/game_state.h"
#include "game/shell/input.h"
#include "game/shell/menus.h"
#include "game/sound/tones.h"
#include "services/dos.h"
#include "services/far.h"
#include "services/mouse.h"
#include "support/game_machine.h"
#include "support/menu_input.h"
#include "support/scratch_directory.h"
#include "support/screen_text_and_tones.h"

namespace game_test {
namespace {

const Input left_click = click(pc::mouse_button::left);
const Input right_click = click(pc::mouse_button::right);

// Inside a body: polls until a keystroke is waiting.
void wait_for_key() {
  while (!pc::dos_key_ready()) {
  }
}

// Inputs go 100 ms apart from 100 ms on; this is the time after the first n of them.
uint64_t time_after_inputs(size_t n) { return 100 * ms_us * (n + 1); }

void schedule(ScriptedHost& host, const std::vector<Input>& inputs) {
  for (size_t i = 0; i < inputs.size(); ++i) inputs[i](host, time_after_inputs(i));
}

// What one run of a window left behind.
struct Outcome {
  pc::Frame before;
  pc::Frame after;
  int16_t count_before = 0;
  int16_t count_after = 0;
  int16_t answer = -1;
  uint8_t sound = 0, voice = 0, play = 0, drawn = 0;  // sound_on, voice_on, play_mode, drawn_mode
};

// Runs the window of `key` over a patterned screen with one window of the play mode open, the
// mouse in use; `setup` sets the globals first.
Outcome run_window(GameMachine& game, uint8_t key, const std::vector<Input>& inputs, const std::function<void()>& setup) {
  Outcome out;
  game.run([&] {
    adapter_code = setup_video();
    mouse_present = -1;
    fill_screen_with_pattern(21);
    (void)open_window(282, 66, 357, 104, color_black, color_light_cyan);
    setup();
    out.before = game.frame();
    out.count_before = window_count;
    schedule(game.host, inputs);
    out.answer = handle_function_key(key);
    out.count_after = window_count;
    out.after = game.frame();
    out.sound = sound_on;
    out.voice = voice_on;
    out.play = play_mode;
    out.drawn = drawn_mode;
  });
  return out;
}

void expect_screen_put_back(const Outcome& out, const std::string& what) {
  EXPECT_EQ(out.answer, 0) << what;
  EXPECT_EQ(out.count_after, out.count_before) << what;
  EXPECT_EQ(frame_differences(out.before, out.after), std::vector<std::string>{}) << what;
}

constexpr uint8_t key_f2 = 60;
constexpr uint8_t key_f3 = 61;
constexpr uint8_t key_f4 = 62;

// The key lines under the F2 and F3 windows are brown on white, which two colours show as an
// even colour: on every screen they must still read as they are written.
TEST(KeyLines, ReadOnEveryScreen) {
  struct Line {
    uint8_t key;
    int column, row;
    const char* text;
  };
  const Line lines[] = {
      {key_f2, 13, 5, "TAB    = Next File"}, {key_f2, 13, 7, "RETURN = Load File"}, {key_f2, 13, 9, "ESC    = Cancel"},
      {key_f3, 22, 7, "ENTER = Toggle"},     {key_f3, 22, 9, "ESC   = Exit"},
  };
  for (const pc::AdapterKind adapter :
       {pc::AdapterKind::vga, pc::AdapterKind::cga, pc::AdapterKind::mcga, pc::AdapterKind::ega_mono}) {
    for (const uint8_t key : {key_f2, key_f3}) {
      GameMachine game({adapter, true});
      std::vector<pc::Frame> seen;
      game.host.at_us(time_after_inputs(0) - 30 * ms_us, capture_frame(seen));
      (void)run_window(game, key, {press("esc")}, [] {});
      ASSERT_EQ(seen.size(), 1u);
      for (const Line& line : lines) {
        if (line.key != key) continue;
        // The key window's white, just left of the text.
        const uint8_t white = pixel(seen[0], 8 * line.column - 4, 8 * line.row + 3);
        EXPECT_EQ(screen_text(seen[0], line.column, line.row, static_cast<int>(std::string(line.text).size()), white), line.text)
            << "adapter " << static_cast<int>(adapter);
      }
    }
  }
}

// --- the sound/voice window ---

TEST(SoundWindow, KeysAndClicksToggleTheHighlightedSetting) {
  // The pointer's anchor is y 32 on the sound item and y 48 on the voice item.
  struct Case {
    const char* what;
    std::vector<Input> inputs;
    uint8_t sound, voice;
  };
  const Case cases[] = {
      {"Enter", {press("enter"), press("esc")}, 0, 1},
      {"space", {press("space"), press("esc")}, 0, 1},
      {"down, Enter", {press("down"), press("enter"), press("esc")}, 1, 0},
      {"down twice stays on voice", {press("down"), press("down"), press("space"), press("esc")}, 1, 0},
      {"up at the top stays", {press("up"), press("enter"), press("esc")}, 0, 1},
      {"PgDn, PgUp", {press("pgdn"), press("pgup"), press("enter"), press("esc")}, 0, 1},
      {"toggled twice", {press("enter"), press("enter"), press("esc")}, 1, 1},
      {"both", {press("enter"), press("right"), press("enter"), press("esc")}, 0, 0},
      {"F1 and a letter do nothing", {press("f1"), press("a"), press("esc")}, 1, 1},
      {"right click leaves", {right_click}, 1, 1},
      {"left click", {left_click, right_click}, 0, 1},
      {"pointer 31 below the anchor", {pointer_to(200, 63), left_click, right_click}, 1, 0},
      {"pointer 30 below the anchor", {pointer_to(200, 62), left_click, right_click}, 0, 1},
      {"pointer down and up again", {pointer_to(200, 63), pointer_to(200, 17), left_click, press("esc")}, 0, 1},
  };
  for (const Case& c : cases) {
    GameMachine game;
    const Outcome out = run_window(game, key_f3, c.inputs, [] {});
    EXPECT_EQ(out.sound, c.sound) << c.what;
    EXPECT_EQ(out.voice, c.voice) << c.what;
    expect_screen_put_back(out, c.what);
  }
}

// After a toggle the window shows exactly what it shows when opened with the new setting.
TEST(SoundWindow, AToggleRewritesTheItemAsOpeningWithTheNewSettingShowsIt) {
  struct Case {
    const char* what;
    std::vector<Input> toggle;   // from sound and voice on
    std::vector<Input> reopen;   // the bar to the same item
    uint8_t sound, voice;        // the settings the reopened window starts with
  };
  const Case cases[] = {
      {"sound off", {press("enter")}, {}, 0, 1},
      {"voice off", {press("down"), press("space")}, {press("down")}, 1, 0},
  };
  for (const Case& c : cases) {
    std::vector<pc::Frame> toggled, reopened, untouched;
    GameMachine first;
    std::vector<Input> inputs = c.toggle;
    const uint64_t look_at = time_after_inputs(inputs.size()) - 30 * ms_us;
    first.host.at_us(look_at, capture_frame(toggled));
    inputs.push_back(press("esc"));
    (void)run_window(first, key_f3, inputs, [] {});

    GameMachine second;
    inputs = c.reopen;
    const uint64_t reopened_at = time_after_inputs(inputs.size()) - 30 * ms_us;
    second.host.at_us(reopened_at, capture_frame(reopened));
    inputs.push_back(press("esc"));
    (void)run_window(second, key_f3, inputs, [&] {
      sound_on = c.sound;
      voice_on = c.voice;
    });

    GameMachine third;
    inputs = c.reopen;
    third.host.at_us(reopened_at, capture_frame(untouched));
    inputs.push_back(press("esc"));
    (void)run_window(third, key_f3, inputs, [] {});

    ASSERT_EQ(toggled.size(), 1u);
    ASSERT_EQ(reopened.size(), 1u);
    ASSERT_EQ(untouched.size(), 1u);
    EXPECT_EQ(frame_differences(toggled[0], reopened[0]), std::vector<std::string>{}) << c.what;
    EXPECT_NE(frame_differences(toggled[0], untouched[0]), std::vector<std::string>{}) << c.what;
  }
}

// Switching sound off silences every tone from that moment: the click that closes the window,
// the tones of the play modes, the clicks of the waits; switching it on again brings them back.
TEST(SoundWindow, SoundOffSilencesEveryToneAtOnce) {
  GameMachine game;
  size_t tones_while_on = 0, tones_while_off = 0, tones_again = 0;
  auto tones_started = [&game](size_t from) {
    size_t n = 0;
    for (size_t i = from; i < game.host.speaker_events.size(); ++i) {
      const pc::SpeakerState& s = game.host.speaker_events[i].state;
      if (s.gate && s.data) ++n;
    }
    return n;
  };
  game.run([&] {
    adapter_code = setup_video();
    mouse_present = -1;
    // A left click toggles the sound item: its own click sounds, the closing right click not.
    schedule(game.host, {left_click, right_click});
    (void)handle_function_key(key_f3);
    tones_while_on = tones_started(0);
    const size_t mark = game.host.speaker_events.size();
    EXPECT_EQ(sound_on, 0);
    tone(440, 10);
    tone(100, 3);
    game.host.after_us(10 * ms_us, mouse_button(pc::mouse_button::left, true));
    game.host.after_us(40 * ms_us, mouse_button(pc::mouse_button::left, false));
    (void)wait_yes_no();
    game.host.after_us(10 * ms_us, type_key("enter"));
    game.host.after_us(20 * ms_us, type_key("esc"));
    (void)handle_function_key(key_f3);
    tones_while_off = tones_started(mark);
    EXPECT_EQ(sound_on, 1);
    const size_t mark_on = game.host.speaker_events.size();
    tone(440, 10);
    tones_again = tones_started(mark_on);
  });
  EXPECT_EQ(tones_while_on, 1u);  // the left click's, before the toggle
  EXPECT_EQ(tones_while_off, 0u);
  EXPECT_EQ(tones_again, 1u);
}

// --- the mode menu ---

TEST(ModeMenu, KeysAndClicksChooseTheMode) {
  // Type mode is on screen. The pointer's anchor is y 32 on the first item, 16 lower per item.
  struct Case {
    const char* what;
    std::vector<Input> inputs;
    uint8_t mode;
  };
  const Case cases[] = {
      {"Enter on Look", {press("enter")}, 0},
      {"down, Enter", {press("down"), press("enter")}, 1},
      {"down twice", {press("down"), press("pgdn"), press("enter")}, 2},
      {"down three times", {press("down"), press("right"), press("down"), press("enter")}, 3},
      {"down past the last", {press("down"), press("down"), press("down"), press("down"), press("enter")}, 3},
      {"up at the top", {press("up"), press("enter")}, 0},
      {"down and up", {press("down"), press("down"), press("left"), press("enter")}, 1},
      {"space does nothing", {press("space"), press("esc")}, 1},
      {"space on Speed test does nothing", {press("down"), press("down"), press("space"), press("esc")}, 1},
      {"F2 and a letter do nothing", {press("f2"), press("m"), press("esc")}, 1},
      {"ESC", {press("esc")}, 1},
      {"right click", {right_click}, 1},
      {"left click on Look", {left_click}, 0},
      {"pointer down twice, left click", {pointer_to(300, 63), pointer_to(300, 79), left_click}, 2},
      {"pointer 30 below stays", {pointer_to(300, 62), left_click}, 0},
      {"pointer down three times, Enter", {pointer_to(300, 63), pointer_to(300, 79), pointer_to(300, 95), press("enter")}, 3},
  };
  for (const Case& c : cases) {
    GameMachine game;
    const Outcome out = run_window(game, key_f4, c.inputs, [] { play_mode = drawn_mode = 1; });
    EXPECT_EQ(out.play, c.mode) << c.what;
    EXPECT_EQ(out.drawn, 1) << c.what << ": the mode takes over on the next pass, not in the menu";
    expect_screen_put_back(out, c.what);
  }
}

// The asterisk stands in the second column of the item of the mode on screen; on the Speed
// test's congratulations screen (drawn_mode 4) it marks the Speed test.
TEST(ModeMenu, MarksTheModeOnScreen) {
  constexpr int marker_column = 34;
  for (uint8_t drawn = 0; drawn <= 4; ++drawn) {
    GameMachine game;
    std::vector<pc::Frame> frames;
    game.host.at_us(50 * ms_us, capture_frame(frames));
    (void)run_window(game, key_f4, {press("esc")}, [&] {
      play_mode = drawn == 4 ? 2 : drawn;
      drawn_mode = drawn;
    });
    ASSERT_EQ(frames.size(), 1u);
    const int expected = drawn == 4 ? 2 : drawn;
    for (int item = 0; item < 4; ++item) {
      // Item 0 lies under the white highlight bar, the others on the black menu.
      const uint8_t background = item == 0 ? 15 : 0;
      const bool marked = inked_cells(frames[0], 2 * (item + 1), marker_column, marker_column, background) != InkedCells{};
      EXPECT_EQ(marked, item == expected) << "drawn_mode " << int{drawn} << ", item " << item;
    }
  }
}

// F4 then Messages from the Look screen: play_mode changes at once, the Messages screen takes
// over on the next pass; choosing the mode on screen again sets nothing up afresh.
TEST(ModeMenu, AModeChangeTakesEffectOnTheNextPass) {
  GameMachine game;
  game.run([&] {
    adapter_code = setup_video();
    schedule(game.host, {press("f4"), press("down"), press("down"), press("down"), press("enter")});
    wait_for_key();
    EXPECT_EQ(main_loop_pass(), 0);
    EXPECT_EQ(play_mode, 3);
    EXPECT_EQ(drawn_mode, 0);
    EXPECT_EQ(window_count, 0);
    EXPECT_EQ(main_loop_pass(), 0);
    EXPECT_EQ(drawn_mode, 3);
    const pc::Frame messages_screen = game.frame();
    const int16_t windows = window_count;

    // The marked item, Messages, again.
    game.host.after_us(10 * ms_us, type_key("f4"));
    for (uint64_t i = 1; i <= 3; ++i) game.host.after_us(100 * i * ms_us, type_key("down"));
    game.host.after_us(400 * ms_us, type_key("enter"));
    wait_for_key();
    EXPECT_EQ(main_loop_pass(), 0);
    EXPECT_EQ(main_loop_pass(), 0);
    EXPECT_EQ(play_mode, 3);
    EXPECT_EQ(drawn_mode, 3);
    EXPECT_EQ(window_count, windows);
    EXPECT_EQ(frame_differences(messages_screen, game.frame()), std::vector<std::string>{});
  });
}

// --- the file selection window ---

// The message file state that a selection either replaces or keeps.
struct MessageState {
  int16_t count, index, pos, loaded, done;
  std::string first_text;
  bool operator==(const MessageState&) const = default;
};
MessageState message_state() {
  read_message(0);
  return MessageState{message_count, message_index, message_pos, messages_loaded, messages_done, message_text.data()};
}

// The buffer of a start-up holding an old file of two messages, the first one done.
void load_old_messages() {
  message_buf = allocate_far_bytes(message_buf_bytes);
  const std::string old_file = "OLD ONE\nOLD TWO\n";
  pc::far_write(message_buf, old_file.data(), static_cast<uint16_t>(old_file.size()));
  (void)reset_message_file(static_cast<int16_t>(old_file.size()));
  message_index = 1;
  message_pos = 3;
}

struct SelectionRun {
  Outcome window;
  MessageState before, after;
  std::vector<pc::Frame> seen;  // frames taken at the times asked for
  uint8_t no_space = 0;
};

SelectionRun run_selection(GameMachine& game, const std::vector<Input>& inputs, const std::vector<uint64_t>& look_at,
                           const std::function<void()>& setup) {
  SelectionRun run;
  game.run([&] {
    adapter_code = setup_video();
    mouse_present = -1;
    fill_screen_with_pattern(33);
    (void)open_window(282, 66, 357, 104, color_black, color_light_cyan);
    load_old_messages();
    setup();
    run.before = message_state();
    run.window.before = game.frame();
    run.window.count_before = window_count;
    schedule(game.host, inputs);
    for (uint64_t t : look_at) game.host.at_us(t, capture_frame(run.seen));
    run.window.answer = handle_function_key(key_f2);
    run.window.count_after = window_count;
    run.window.after = game.frame();
    run.after = message_state();
    run.no_space = static_cast<uint8_t>(no_space_prompt);
  });
  return run;
}

// The pixels of the rectangle, row by row.
std::vector<uint8_t> region(const pc::Frame& f, int x1, int y1, int x2, int y2) {
  std::vector<uint8_t> out;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) out.push_back(pixel(f, x, y));
  return out;
}

TEST(FileSelection, AFileThatCannotBeOpenedShowsOpenErrorAndKeepsTheOldMessages) {
  struct Case {
    const char* what;
    std::vector<Input> inputs;  // the name and RETURN, then the key for the error box
  };
  const Case cases[] = {
      {"a typed name", {press("n"), press("o"), press("s"), press("u"), press("c"), press("h"), press("enter"), press("space")}},
      {"an empty field", {press("enter"), press("space")}},
      {"a click for the box", {press("x"), press("enter"), left_click}},
  };
  for (const Case& c : cases) {
    ScratchDirectory dir("open_error");  // holds no message file
    GameMachine game({.start_dir = dir.path().string()});
    const uint64_t box_up = time_after_inputs(c.inputs.size() - 1) - 30 * ms_us;
    const SelectionRun run = run_selection(game, c.inputs, {box_up}, [] {});
    EXPECT_EQ(run.after, run.before) << c.what;
    expect_screen_put_back(run.window, c.what);

    // The box as the loader draws it, on a screen of its own.
    ASSERT_EQ(run.seen.size(), 1u);
    GameMachine reference({.start_dir = dir.path().string()});
    pc::Frame expected;
    reference.run([&] {
      adapter_code = setup_video();
      (void)open_window(276, 18, 438, 38, color_white, color_light_red);
      text_attr = static_cast<uint8_t>(color_white * 16 + color_light_blue);
      set_text_pos(37, 3);
      print_string("Open error, sorry");
      expected = reference.frame();
    });
    EXPECT_EQ(region(run.seen[0], 276, 18, 438, 38), region(expected, 276, 18, 438, 38)) << c.what << ": the error box";
  }
}

TEST(FileSelection, EscLeavesTheOldMessages) {
  ScratchDirectory dir("esc");
  dir.write("OTHER.FLG", "NEW ONE\nNEW TWO\nNEW THREE\n");
  for (const std::vector<Input>& inputs : {std::vector<Input>{press("esc")}, std::vector<Input>{press("tab"), press("esc")}}) {
    GameMachine game({.start_dir = dir.path().string()});
    const SelectionRun run = run_selection(game, inputs, {}, [] {});
    EXPECT_EQ(run.after, run.before);
    expect_screen_put_back(run.window, "ESC");
  }
}

// Loading in the Look mode: the new file is current, nothing on screen changes, and the
// Messages mode will start it from its first message.
TEST(FileSelection, ALoadMakesTheNewFileCurrent) {
  ScratchDirectory dir("load");
  dir.write("OTHER.FLG", "new one\r\nnew two\r\nnew three\r\n*\r\n");
  for (const std::vector<Input>& inputs :
       {std::vector<Input>{press("enter")},                                              // the file offered first
        std::vector<Input>{press("backspace"), press("backspace"), press("backspace"), press("backspace"), press("backspace"),
                           press("o"), press("t"), press("h"), press("e"), press("r"), press("enter")}}) {
    GameMachine game({.start_dir = dir.path().string()});
    const SelectionRun run = run_selection(game, inputs, {}, [] { messages_done = 1; });
    EXPECT_EQ(run.after, (MessageState{3, 0, 0, 1, 0, "NEW ONE"}));
    expect_screen_put_back(run.window, "load in Look mode");
  }
}

// Loading while the Messages screen shows that its file is used up: the prompt for the new file
// replaces the request for one, and the window stack holds as many windows as before.
TEST(FileSelection, ALoadOnTheMessagesScreenShowsThePromptForTheNewFile) {
  ScratchDirectory dir("prompt");
  dir.write("OTHER.FLG", "NEW ONE\nNEW TWO\n");
  auto messages_screen = [](int16_t done) {
    play_mode = drawn_mode = 3;
    messages_done = done;
    messages_loaded = done == 1 ? 0 : 1;
    show_prompt();
  };
  GameMachine game({.start_dir = dir.path().string()});
  const SelectionRun run = run_selection(game, {press("enter")}, {}, [&] { messages_screen(1); });
  EXPECT_EQ(run.window.count_after, run.window.count_before);
  EXPECT_EQ(run.after.done, 0);
  EXPECT_EQ(run.after.count, 2);
  EXPECT_EQ(run.no_space, 0) << "the prompt waits for the space bar";

  GameMachine reference({.start_dir = dir.path().string()});
  pc::Frame expected;
  reference.run([&] {
    adapter_code = setup_video();
    mouse_present = -1;
    fill_screen_with_pattern(33);
    (void)open_window(282, 66, 357, 104, color_black, color_light_cyan);
    load_old_messages();
    messages_screen(0);
    expected = reference.frame();
  });
  EXPECT_EQ(frame_differences(expected, run.window.after), std::vector<std::string>{});
}

}  // namespace
}  // namespace game_test
