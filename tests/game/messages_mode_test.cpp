// Messages mode, decoding a message: flags in rows of nine with the frame on the flag to decode,
// typed letters in yellow on the bottom line, the fill-in of spaces and marks with their slots,
// a message that starts with a space or a mark, characters that have no flag, lower-case typing
// and wrong keys with their tones.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/graphics/primitives.h"
#include "game/main_loop.h"
#include "game/modes/messages_mode.h"
#include "game/game_state.h"
#include "support/game_machine.h"
#include "support/messages_screen.h"
#include "support/play_screen.h"

namespace game_test {
namespace {

using Frames = std::vector<std::string>;

// The alphabet plus A to S makes 45 letters, which is five full rows of nine. The loop bound in
// the test below must stay equal to this length.
const std::string forty_five_letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRS";

TEST(MessagesDecoding, FortyFiveLettersFillFiveRowsAndTheFrameMovesOnRowByRow) {
  const Cells flags = expected_cells(forty_five_letters);
  const std::vector<uint8_t> all_typed = typed_line_showing(forty_five_letters);
  GameMachine game;
  game.run([&] {
    enter_messages_mode(forty_five_letters + "/all the letters\n");
    // This space only answers the opening prompt and is not part of the message. The flags are
    // drawn by this pass.
    messages_tick(' ');
    expect_flags_of(game.frame(), flags);
    for (int typed = 0; typed < 45; ++typed) {
      SCOPED_TRACE(typed);
      // Checked before the key is sent: with no spaces or marks in the message, the slot framed
      // equals the number of letters typed so far, from 0 to 44.
      EXPECT_EQ(framed_slots(game.frame()), std::set<int>{typed});
      EXPECT_EQ(message_slot, typed);
      messages_tick(static_cast<uint8_t>(forty_five_letters[static_cast<size_t>(typed)]));
    }
    // The 45th letter completes the message, so there is no next flag to frame. The typed line
    // stays in view and the note box opens.
    EXPECT_EQ(framed_slots(game.frame()), std::set<int>{});
    EXPECT_EQ(typed_line(game.frame()), all_typed);
    EXPECT_NE(note_box, -1);
  });
}

TEST(MessagesDecoding, SosHelpFillsInTheMarksAndTheSpaceWhichAloneTakesASlot) {
  const Cells flags = expected_cells("SOS HELP");
  // Expected after only S, O and S: the comma and the space are filled in without a key.
  const std::vector<uint8_t> sos_typed = typed_line_showing("SOS, ");
  const std::vector<uint8_t> all_typed = typed_line_showing("SOS, HELP!");
  GameMachine game;
  game.run([&] {
    enter_messages_mode("SOS, HELP!/Mayday\nNEXT\n");
    messages_tick(' ');
    expect_flags_of(game.frame(), flags);
    type_text("SOS");
    // The position counts characters and the slot counts places in the flag rows. After SOS the
    // comma (index 3) and the space (index 4) are passed, which gives position 5. The comma takes
    // no slot and the space takes slot 3, so H is in slot 4.
    EXPECT_EQ(message_pos, 5);
    EXPECT_EQ(message_slot, 4);
    EXPECT_EQ(framed_slots(game.frame()), std::set<int>{4});
    EXPECT_EQ(typed_line(game.frame()), sos_typed);
    type_text("HEL");
    EXPECT_EQ(framed_slots(game.frame()), std::set<int>{7});
    EXPECT_EQ(note_box, -1);
    messages_tick('P');   // the "!" is filled in and the message is complete in this pass
    EXPECT_EQ(message_index, 1);
    EXPECT_EQ(typed_line(game.frame()), all_typed);
    EXPECT_EQ(framed_slots(game.frame()), std::set<int>{});
    EXPECT_EQ(no_space_prompt, 0);
    // The note box around "Mayday", then the prompt for the next message above it.
    ASSERT_EQ(window_count, 2);
    // Window numbers start at 1, so the topmost window has the number window_count; -1 means that
    // the box is not open.
    EXPECT_EQ(note_box, 1);
    EXPECT_EQ(prompt_window, 2);
    const pc::Frame f = game.frame();
    // Six letters centred on column 40 start at column 37, x 296, and end before x 344. The box
    // reaches from 5 pixels left of the text to x 351.
    expect_window_at(f, 291, 154, 351, 173, 11, 3);     // x = (40 - 3) x 8 = 296
    expect_window_at(f, 184, 59, 458, 115, 12, 4);
  });
}

TEST(MessagesDecoding, LowerCaseTypedThroughTheMainLoopCountsAsCapitals) {
  const std::vector<uint8_t> sos_typed = typed_line_showing("SOS");
  GameMachine game;
  game.run([&] {
    enter_messages_mode("SOS\nX\n");
    // 255 means no key, so the first pass finds nothing but the key pressed for it.
    key_code = 255;
    for (const char* key : {"space", "s", "o", "s"}) {
      press_key_now(game, key);
      main_loop_pass();
    }
    // The index moves on only when the whole message is decoded, so this shows that the three
    // small letters were accepted.
    EXPECT_EQ(message_index, 1);
    EXPECT_EQ(typed_line(game.frame()), sos_typed);
  });
}

TEST(MessagesDecoding, AWrongKeySoundsItsSignalAndTheSameCharacterIsAskedAgain) {
  // A capital letter that is not the one asked for gives these three tones; a key outside A to Z
  // gives the single tone below. 'Z' and '[' test the upper end of that range.
  const std::vector<Heard> wrong_letter = {{100, 5}, {150, 5}, {120, 15}};
  const std::vector<Heard> wrong_key = {{50, 10}};
  struct Case {
    uint8_t key;
    const std::vector<Heard>* tones;
  };
  const Case cases[] = {{'B', &wrong_letter}, {'Z', &wrong_letter}, {13, &wrong_key}, {'5', &wrong_key},
                        {' ', &wrong_key},    {'-', &wrong_key},    {0, &wrong_key},  {'[', &wrong_key}};
  GameMachine game;
  game.run([&] {
    enter_messages_mode("HA HA\n");
    messages_tick(' ');
    messages_tick('H');
    // H is already accepted here and A is asked for. A wrong key must leave this picture
    // unchanged, pixel for pixel.
    const pc::Frame before = game.frame();
    for (const Case& c : cases) {
      SCOPED_TRACE(c.key);
      // Speaker events pile up over the run, so this count marks where the tones of the next key
      // begin.
      const size_t events = game.host.speaker_events.size();
      messages_tick(c.key);
      EXPECT_EQ(heard_tones(game.host, events), *c.tones) << describe(heard_tones(game.host, events));
      EXPECT_EQ(message_pos, 1);
      EXPECT_EQ(frame_differences(before, game.frame()), Frames{});
    }
    const size_t events = game.host.speaker_events.size();
    // A pass without a key is not a mistake and stays silent.
    messages_tick(255);
    EXPECT_EQ(heard_tones(game.host, events), std::vector<Heard>{});
    messages_tick('A');
    // A is at index 1 and the space at index 2 is filled in after it, so position and slot both
    // become 3: a space takes a slot like a letter.
    EXPECT_EQ(message_pos, 3);
    EXPECT_EQ(framed_slots(game.frame()), std::set<int>{3});
  });
}

TEST(MessagesDecoding, AMessageStartingWithASpaceOrAMarkAsksForItFirst) {
  struct Case {
    const char* text;
    const char* first_key;
    // A space at the start takes slot 0 and puts A in slot 1. A mark takes no slot, so the frame
    // stays on slot 0 for A.
    int16_t slot_after_it;
  };
  for (const Case& c : {Case{" AB", " ", 1}, Case{"-AB", "-", 0}, Case{"'AB'", "'", 0}, Case{"?AB", "?", 0}}) {
    SCOPED_TRACE(c.text);
    const std::vector<uint8_t> all_typed = typed_line_showing(c.text);
    GameMachine game;
    game.run([&] {
      enter_messages_mode(std::string(c.text) + "\nNEXT\n");
      messages_tick(' ');
      EXPECT_EQ(message_pos, 0);
      EXPECT_EQ(framed_slots(game.frame()), std::set<int>{0});
      const size_t events = game.host.speaker_events.size();
      messages_tick('A');
      EXPECT_EQ(heard_tones(game.host, events).size(), 3u);   // A is not asked yet
      messages_tick(static_cast<uint8_t>(c.first_key[0]));
      EXPECT_EQ(message_pos, 1);
      EXPECT_EQ(message_slot, c.slot_after_it);
      EXPECT_EQ(framed_slots(game.frame()), std::set<int>{c.slot_after_it});
      type_text("AB");
      EXPECT_EQ(message_index, 1);
      EXPECT_EQ(typed_line(game.frame()), all_typed);
    });
  }
}

TEST(MessagesDecoding, CharactersWithoutAFlagAreFilledInAndTakeNoSlot) {
  struct Case {
    const char* text;
    const char* keys;          // what the player types
    std::vector<int> frames;   // the slot framed before each key
  };
  // In ROUTE 66 NOW the letters of ROUTE take slots 0 to 4, the two spaces 5 and 6, the digits
  // none, so N is in slot 7. In "12 AB" the digits are passed at the start, but the space after
  // them must be typed. The literal with \xC4 is split because B would otherwise be read as
  // another hex digit.
  const Case cases[] = {
      {"A1B", "AB", {0, 1}},
      {"12 AB", " AB", {0, 1, 2}},
      {"ROUTE 66 NOW", "ROUTENOW", {0, 1, 2, 3, 4, 7, 8, 9}},
      {"A\xC4" "B", "AB", {0, 1}},
      {"\xE9\xE9Z", "Z", {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<uint8_t> all_typed = typed_line_showing(c.text);
    GameMachine game;
    game.run([&] {
      enter_messages_mode(std::string(c.text) + "\nNEXT\n");
      messages_tick(' ');
      for (size_t i = 0; c.keys[i] != 0; ++i) {
        EXPECT_EQ(framed_slots(game.frame()), std::set<int>{c.frames[i]}) << "before key " << i;
        messages_tick(static_cast<uint8_t>(c.keys[i]));
      }
      EXPECT_EQ(message_index, 1) << "not complete";
      EXPECT_EQ(typed_line(game.frame()), all_typed);
    });
  }
}

TEST(MessagesDecoding, AMessageWithNothingToDecodeIsCompleteAtOnce) {
  const std::vector<uint8_t> digits_typed = typed_line_showing("123");
  GameMachine game;
  game.run([&] {
    enter_messages_mode("123/digits only\nAB\n");
    // The space that starts the message also completes it: the digits are filled in during the
    // same pass, and the next prompt goes up at once.
    messages_tick(' ');
    EXPECT_EQ(message_index, 1);
    EXPECT_EQ(no_space_prompt, 0);
    EXPECT_NE(note_box, -1);
    EXPECT_EQ(typed_line(game.frame()), digits_typed);
  });
}

TEST(MessagesDecoding, ShowMessageClearsTheFlagAreaAndTextLineButNotTheBands) {
  const Cells flags = expected_cells("HI");
  GameMachine game;
  game.run([&] {
    set_up_play_screen();
    load_file("HI\n");
    const pc::Frame bands = game.frame();
    // Paint over the screen below row 12, so that whatever show_message fails to clear stays
    // visible in colour 5. The band rows are then drawn again in their own colour, to be compared
    // with the frame taken before.
    for (int16_t y = 13; y < 200; ++y) draw_hline(0, y, 639, y, 5);
    for (int16_t y : {int16_t{176}, int16_t{177}, int16_t{178}, int16_t{197}, int16_t{198}, int16_t{199}}) draw_hline(0, y, 639, y, color_light_blue);
    show_message(0);
    const pc::Frame f = game.frame();
    expect_flags_of(f, flags);
    EXPECT_EQ(colours_in(f, 0, 13, 639, 13), std::vector<uint8_t>{0});
    // The two flags of HI stand at the left, so below row 13 only the part from x 200 on must be
    // black.
    EXPECT_EQ(colours_in(f, 200, 14, 639, 174), std::vector<uint8_t>{0});
    EXPECT_EQ(colours_in(f, 0, 179, 639, 196), std::vector<uint8_t>{0});
    EXPECT_EQ(pixels_of(f, 0, 176, 639, 178), pixels_of(bands, 0, 176, 639, 178));
    EXPECT_EQ(pixels_of(f, 0, 197, 639, 199), pixels_of(bands, 0, 197, 639, 199));
  });
}

}  // namespace
}  // namespace game_test
