// Messages mode around the messages: the prompt on entry and only on the Messages screen, the
// note box of a finished message, the prompt for the next one and the box asking for a new file,
// files loaded while a prompt is up or in another mode, a message started again after a change
// of mode, a file without a message, and the click-to-space band of the main loop.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/graphics/bios_text.h"
#include "game/graphics/large_letters.h"
#include "game/graphics/windows.h"
#include "game/main_loop.h"
#include "game/modes/letter_card.h"
#include "game/modes/messages_mode.h"
#include "game/modes/type_mode.h"
#include "game/game_state.h"
#include "support/game_machine.h"
#include "support/messages_screen.h"
#include "support/play_screen.h"

namespace game_test {
namespace {

using Frames = std::vector<std::string>;

// Built from window and text calls rather than the prompt code, so the tests have an independent
// picture to compare with. It covers the same rectangle as the other box, and the play screen must
// already be set up.
void draw_new_file_box() {
  open_window(184, 59, 458, 115, color_black, color_light_cyan);
  char first[] = "  PRESS F2 TO ";
  cursor_x = 200;
  cursor_y = 68;
  print_large(first, color_light_cyan);
  char second[] = " LOAD NEW FILE";
  cursor_x = 200;
  cursor_y = 90;
  print_large(second, color_light_cyan);
}

// The single line stands at y 79, halfway between the lines at 68 and 90 of the box for a new
// file.
void draw_press_space_box() {
  open_window(184, 59, 458, 115, color_black, color_light_red);
  char text[] = "PRESS SPACE BAR";
  cursor_x = 200;
  cursor_y = 79;
  print_large(text, color_light_red);
}

// This rectangle is the outline of both boxes, so one comparison tells which of them is up and
// that it is drawn completely.
std::vector<uint8_t> prompt_area(const pc::Frame& f) { return pixels_of(f, 184, 59, 458, 115); }

// Draws one box on a machine of its own. The draw functions move the global cursor and open a
// window, so calling them inside the run under test would disturb what it checks.
std::vector<uint8_t> prompt_area_of(void (*draw)()) {
  GameMachine reference;
  reference.run([&] {
    set_up_play_screen();
    draw();
  });
  return prompt_area(reference.frame());
}

// The two prompt boxes as drawn by hand, made before each test's run.
class MessagesPrompt : public testing::Test {
 protected:
  const std::vector<uint8_t> press_space_box = prompt_area_of(draw_press_space_box);
  const std::vector<uint8_t> new_file_box = prompt_area_of(draw_new_file_box);
};

TEST_F(MessagesPrompt, EntryClosesACardLeftOpenAndPutsUpThePrompt) {
  GameMachine expected;
  expected.run([] {
    set_up_play_screen();
    draw_press_space_box();
  });
  GameMachine game;
  game.run([&] {
    set_up_play_screen();
    load_file("AB\n");
    // The flag and its caption open two windows, and entering Messages mode has to close both
    // before the prompt goes up.
    show_card_flag(2);
    reveal_card(2, color_white);
    play_mode = messages_play_mode;
    // The key given on the pass that enters the mode does not start the message: no_space_prompt
    // is still 0, so the prompt is waiting for its space.
    messages_tick('A');
    EXPECT_EQ(flag_box, -1);
    EXPECT_EQ(caption_box, -1);
    EXPECT_EQ(drawn_mode, messages_play_mode);
    EXPECT_EQ(no_space_prompt, 0);
    EXPECT_EQ(window_count, 1);
    EXPECT_EQ(prompt_window, 1);
  });
  // Comparing whole frames also shows that closing the card left no trace on the play screen.
  EXPECT_EQ(frame_differences(expected.frame(), game.frame()), Frames{});
}

TEST_F(MessagesPrompt, ThePromptIsShownOnlyOnTheMessagesScreen) {
  GameMachine game;
  game.run([&] {
    set_up_play_screen();
    load_file("AB\n");
    // Any screen but Messages will do here. The flag is set to 1 first, because show_prompt would
    // change it to 0 if it put up the prompt.
    drawn_mode = 0;
    no_space_prompt = 1;
    show_prompt();
    EXPECT_EQ(window_count, 0);
    EXPECT_EQ(no_space_prompt, 1);
  });
}

TEST_F(MessagesPrompt, AMessageWithoutANoteStillGetsItsNoteBox) {
  GameMachine game;
  game.run([&] {
    enter_messages_mode("GO\nON\n");
    messages_tick(' ');
    type_text("GO");
    // The test must stop here if the box is missing, since -1 would be used as an index below.
    ASSERT_NE(note_box, -1);
    // An empty note is centred at column 40, x 320. The usual margins then give a narrow box from
    // 320 - 5 = 315 to 320 + 7 = 327.
    EXPECT_EQ(window_x[static_cast<size_t>(note_box)], 315);
    EXPECT_EQ(window_y[static_cast<size_t>(note_box)], 154);
    expect_window_at(game.frame(), 315, 154, 327, 173, 11, 3);
  });
}

TEST_F(MessagesPrompt, TheNoteIsCentredInWhiteOnRow20) {
  GameMachine expected;
  expected.run([&] {
    set_up_play_screen();
    open_window(299, 154, 343, 173, color_black, color_light_cyan);   // x = (40 - 2) x 8 = 304
    // The attribute holds the background in its upper four bits and the letter colour in the lower
    // four.
    text_attr = static_cast<uint8_t>(color_black * 16 + color_white);
    set_text_pos(38, 20);
    print_string("note");
  });
  GameMachine game;
  game.run([&] {
    enter_messages_mode("AB/note\n");
    messages_tick(' ');
    type_text("AB");
  });
  // Only the surroundings of the note box are compared, because the game's frame also has flags,
  // typed letters and the box for a new file.
  EXPECT_EQ(pixels_of(game.frame(), 290, 150, 350, 175), pixels_of(expected.frame(), 290, 150, 350, 175));
}

TEST_F(MessagesPrompt, AfterTheLastMessageABoxAsksForANewFileEvenOnReturn) {
  GameMachine game;
  game.run([&] {
    // The line with the asterisk ends the list: once AB and C are decoded the file is used up, and
    // DEF is not offered.
    enter_messages_mode("AB\nC\n*\nDEF\n");
    EXPECT_EQ(prompt_area(game.frame()), press_space_box);
    messages_tick(' ');
    type_text("AB");
    EXPECT_EQ(prompt_area(game.frame()), press_space_box);
    messages_tick(' ');
    type_text("C");
    // State of a used-up file: nothing loaded, the index back at 0, and no_space_prompt at 1 so
    // that a space is not taken as the answer to a prompt.
    EXPECT_EQ(messages_loaded, 0);
    EXPECT_EQ(message_index, 0);
    EXPECT_EQ(messages_done, 1);
    EXPECT_EQ(no_space_prompt, 1);
    EXPECT_EQ(prompt_area(game.frame()), new_file_box);

    const pc::Frame used_up = game.frame();
    // A space, a letter and a pass without a key must all leave the box as it is.
    for (uint8_t key : {uint8_t{' '}, uint8_t{'D'}, uint8_t{255}}) messages_tick(key);
    EXPECT_EQ(frame_differences(used_up, game.frame()), Frames{});

    play_mode = type_play_mode;   // another mode, and back
    // This pass puts up the Type screen, so the next one in Messages mode enters the mode anew.
    // The box for a new file then stands alone.
    type_tick(255);
    play_mode = messages_play_mode;
    messages_tick(255);
    EXPECT_EQ(prompt_area(game.frame()), new_file_box);
    EXPECT_EQ(window_count, 1);
    messages_tick(' ');
    EXPECT_EQ(window_count, 1);
    EXPECT_EQ(messages_loaded, 0);
  });
}

TEST_F(MessagesPrompt, AFileLoadedWhileThePromptIsUpStartsAtItsFirstMessage) {
  // The prompt of the next message (over the last note), of the first message, and the box
  // asking for a new file: a load replaces the box, so the stack never grows.
  struct Case {
    const char* name;
    const char* first_file;
    const char* typed;
    // One window is the prompt alone; two are the prompt above the note box of the message just
    // finished.
    int16_t windows;   // with the prompt up after the load
  };
  const Case cases[] = {
      {"first message waiting", "AB\nCD\n", "", 1},
      {"second message waiting", "AB/one\nCD\n", "AB", 2},
      {"file used up", "AB/one\n", "AB", 2},
      {"in the middle of a message", "ABC\n", "A", 1},
  };
  const Cells new_flags = expected_cells("XY");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameMachine game;
    game.run([&] {
      enter_messages_mode(c.first_file);
      // With nothing to type, the opening prompt is left unanswered, so the load happens while it
      // waits.
      if (std::string(c.typed).size() > 0) {
        messages_tick(' ');
        type_text(c.typed);
      }
      // Loading repeatedly shows that the box already up is taken down first. Otherwise
      // window_count would rise with each load.
      for (int load = 0; load < 20; ++load) {
        load_file_as_f2_does("XY/new\nZ\n");
        EXPECT_EQ(window_count, c.windows);
      }
      EXPECT_EQ(no_space_prompt, 0);
      EXPECT_EQ(prompt_area(game.frame()), press_space_box);
      messages_tick(' ');
      EXPECT_EQ(std::string(message_text.data()), "XY");
      // The space closes the note box along with the prompt, so the stack is empty whether one or
      // two windows were open.
      EXPECT_EQ(window_count, 0);
      EXPECT_EQ(framed_slots(game.frame()), std::set<int>{0});
      expect_flags_of(game.frame(), new_flags);
    });
  }
}

TEST_F(MessagesPrompt, AFileLoadedInAnotherModeWaitsAtItsFirstMessage) {
  GameMachine game;
  game.run([&] {
    enter_messages_mode("AB\nCD\n");
    messages_tick(' ');
    type_text("AB");
    play_mode = type_play_mode;
    type_tick(255);
    load_file_as_f2_does("QR\n");   // the Type screen is up: no prompt drawn
    EXPECT_EQ(window_count, 0);
    play_mode = messages_play_mode;
    messages_tick(255);
    messages_tick(' ');
    // The index stood at 1 after AB. Showing QR proves that the load set it back to the first
    // message although another mode was on the screen.
    EXPECT_EQ(std::string(message_text.data()), "QR");
  });
}

TEST_F(MessagesPrompt, ReturningToTheModeStartsTheMessageAgainFromItsFirstCharacter) {
  const std::vector<uint8_t> nothing_typed = typed_line_showing("");
  GameMachine game;
  game.run([&] {
    enter_messages_mode("AB\nCDE\n");
    messages_tick(' ');
    type_text("AB");
    messages_tick(' ');
    type_text("CD");
    play_mode = type_play_mode;
    type_tick('K');   // leaves a card open
    play_mode = messages_play_mode;
    // This pass enters the mode again: it closes the card left by K and puts up the prompt instead
    // of going on with the message.
    messages_tick(255);
    EXPECT_EQ(flag_box, -1);
    EXPECT_EQ(window_count, 1);
    EXPECT_EQ(prompt_area(game.frame()), press_space_box);
    messages_tick(' ');
    // The index stays at 1, so CDE is offered again rather than AB, but the C and D typed before
    // are forgotten.
    EXPECT_EQ(message_index, 1);
    EXPECT_EQ(message_pos, 0);
    EXPECT_EQ(framed_slots(game.frame()), std::set<int>{0});
    EXPECT_EQ(typed_line(game.frame()), nothing_typed);
  });
}

// A line counts as a message only when a line feed ends it. A file with none goes straight to the
// state reached after the last message, where a space has nothing to start.
TEST_F(MessagesPrompt, AFileWithoutACompleteLineIsUsedUpAtOnce) {
  GameMachine game;
  game.run([&] {
    enter_messages_mode("ABC");   // no line feed: no message
    EXPECT_EQ(message_count, 0);
    EXPECT_EQ(messages_loaded, 0);
    EXPECT_EQ(messages_done, 1);
    EXPECT_EQ(prompt_area(game.frame()), new_file_box);
    messages_tick(' ');
    EXPECT_EQ(window_count, 1);
    EXPECT_EQ(prompt_area(game.frame()), new_file_box);
  });
}

TEST_F(MessagesPrompt, AClickInThePromptBandIsTheSpaceBar) {
  struct Case {
    int x, y;
    bool starts;
  };
  // The band covers x 93 to 549 and y 88 to 114. The first two cases are opposite corners, and the
  // last four lie one pixel outside on each side.
  const Case cases[] = {{93, 88, true},   {549, 114, true}, {300, 100, true}, {92, 100, false},
                        {550, 100, false}, {300, 87, false}, {300, 115, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    GameMachine game;
    game.run([&] {
      enter_messages_mode("AB\n");
      key_code = 255;
      click_now(game, c.x, c.y);
      // Several passes give the loop room to poll the click and hand the space to the mode,
      // without tying the test to an exact pass.
      for (int i = 0; i < 20; ++i) main_loop_pass();
      EXPECT_EQ(no_space_prompt, c.starts ? 1 : 0);
      EXPECT_EQ(window_count, c.starts ? 0 : 1);
    });
  }
}

TEST_F(MessagesPrompt, AClickInTheBandWhileDecodingSendsNothing) {
  GameMachine game;
  game.run([&] {
    enter_messages_mode("AB\n");
    messages_tick(' ');
    key_code = 255;
    const size_t events = game.host.speaker_events.size();
    click_now(game, 300, 100);
    for (int i = 0; i < 20; ++i) main_loop_pass();
    // A space sent while A is asked for would add the wrong-key tone {50, 10} after the tone of
    // the click.
    EXPECT_EQ(heard_tones(game.host, events), (std::vector<Heard>{{50, 3}}));   // the click alone
    EXPECT_EQ(message_pos, 0);
  });
}

TEST_F(MessagesPrompt, TheBandSendsNothingInTheOtherModes) {
  GameMachine game;
  game.run([&] {
    set_up_play_screen();
    play_mode = type_play_mode;
    drawn_mode = 0;
    key_code = 255;
    // One pass runs before the events are counted, so that nothing from entering the mode is
    // mistaken for an answer to the click.
    main_loop_pass();
    const size_t events = game.host.speaker_events.size();
    click_now(game, 300, 100);
    for (int i = 0; i < 20; ++i) main_loop_pass();
    EXPECT_EQ(heard_tones(game.host, events), (std::vector<Heard>{{50, 3}}));   // no low tone for a space
  });
}

}  // namespace
}  // namespace game_test
