// The whole game on the shipped data: Messages mode chosen in the mode menu, and every message of
// "sample.flg" decoded, typed in lower case, each started by SPACE or, every third one, by a
// click in the prompt; then the box asking for a new file, which SPACE leaves up; F2 and RETURN
// load the file again and SPACE starts its first message; ESC and Y.
// The prompt, a message being decoded, a finished message's note and the used-up box are
// compared with reviewed golden images.
//
// Each run writes its snapshots to <build>/tests/game/snapshots/type_speed_messages/. After a deliberate change,
// look at them and run with SUITE_UPDATE_GOLDEN=1 to make them the new golden images.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "game/modes/messages_mode.h"
#include "game/game_state.h"
#include "services/mouse.h"
#include "support/game_machine.h"
#include "support/golden_images.h"
#include "support/play_screen.h"

namespace game_test {
namespace {

// The key a player types for a character of the message.
std::string key_name_for(char c) {
  if (c == ' ') return "space";
  return std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
}

struct MessagesRun {
  std::map<std::string, pc::Frame> snaps;
  std::vector<std::string> texts;   // each message as it was shown
  size_t wrong_tones = 0;
  int16_t windows_at_end = -1;
  bool reloaded_prompt = false;        // F2 and RETURN on the used-up box
  int16_t windows_after_reload = -1;
  std::string first_text_again;        // SPACE after the reload
  pc::ProgramResult result;
};

MessagesRun decode_sample_file(pc::AdapterKind adapter) {
  MessagesRun run;
  GameMachine game({adapter, true});
  ScriptedHost& host = game.host;
  choose_mode_after_title(host, messages_play_mode, [&](pc::Machine& entered) {
    run.snaps["prompt"] = frame_of(entered);
    const size_t events = host.speaker_events.size();
    int starts = 0;
    repeat_every(host, 100 * us_per_ms, [&, events, starts](pc::Machine& m) mutable {
      if (messages_done == 1) {
        run.snaps["used_up"] = frame_of(m);
        for (const Heard& t : heard_tones(host, events)) {
          if (t.freq_hz != 50 || t.duration != 3) ++run.wrong_tones;   // anything but a click
        }
        host.after_us(100 * us_per_ms, type_key("space"));
        host.after_us(400 * us_per_ms, [&](pc::Machine& later) {
          run.snaps["used_up_after_space"] = frame_of(later);
          run.windows_at_end = window_count;
          type_key("f2")(later);   // the selection offers "sample." at once; RETURN loads it
        });
        host.after_us(1000 * us_per_ms, type_key("enter"));
        host.after_us(1500 * us_per_ms, [&](pc::Machine& later) {
          run.reloaded_prompt = no_space_prompt == 0 && messages_loaded == 1 && messages_done == 0;
          run.windows_after_reload = window_count;
          type_key("space")(later);
        });
        host.after_us(1800 * us_per_ms, [&](pc::Machine& later) {
          run.first_text_again = message_text.data();
          type_key("esc")(later);
        });
        host.after_us(2100 * us_per_ms, type_key("y"));
        return false;
      }
      if (no_space_prompt == 0) {
        if (message_index == 1 && run.snaps.count("note") == 0) run.snaps["note"] = frame_of(m);
        if (++starts % 3 == 0) {
          m.mouse().move_to(320, 100);
          host.after_us(10 * us_per_ms, mouse_button(pc::mouse_button::left, true));
          host.after_us(40 * us_per_ms, mouse_button(pc::mouse_button::left, false));
        } else {
          type_key("space")(m);
        }
        return true;
      }
      if (message_pos == 0) run.texts.push_back(message_text.data());
      if (message_index == 0 && message_pos == 17 && run.snaps.count("decoding") == 0) run.snaps["decoding"] = frame_of(m);
      type_key(key_name_for(message_text[static_cast<size_t>(message_pos)]))(m);
      return true;
    });
  });
  host.stop_after_us(600 * us_per_second);
  run.result = game.run_game({});
  return run;
}

TEST(MessagesModeScenario, EveryMessageOfTheSampleFileToTheUsedUpBox) {
  const MessagesRun run = decode_sample_file(pc::AdapterKind::vga);
  EXPECT_EQ(run.result.exit_status, 0);
  ASSERT_EQ(run.texts.size(), 30u);
  EXPECT_EQ(run.texts.front(), "ENGAGE THE ENEMY MORE CLOSELY");
  EXPECT_EQ(run.texts[7], "DON'T GIVE UP THE SHIP!");
  EXPECT_EQ(run.texts.back(), "UW");
  EXPECT_EQ(run.wrong_tones, 0u);
  EXPECT_EQ(run.windows_at_end, 2);   // the last note and the used-up box
  EXPECT_TRUE(run.reloaded_prompt);
  EXPECT_EQ(run.windows_after_reload, 2);   // the prompt took the used-up box's place
  EXPECT_EQ(run.first_text_again, "ENGAGE THE ENEMY MORE CLOSELY");
  ASSERT_EQ(run.snaps.size(), 5u);
  EXPECT_EQ(frame_differences(run.snaps.at("used_up"), run.snaps.at("used_up_after_space")), std::vector<std::string>{});
  expect_golden_frame(run.snaps.at("prompt"), "type_speed_messages/messages_prompt");
  expect_golden_frame(run.snaps.at("decoding"), "type_speed_messages/messages_decoding");
  expect_golden_frame(run.snaps.at("note"), "type_speed_messages/messages_note");
  expect_golden_frame(run.snaps.at("used_up"), "type_speed_messages/messages_used_up");
}

TEST(MessagesModeScenario, DecodingInTwoColours) {
  const MessagesRun run = decode_sample_file(pc::AdapterKind::cga);
  EXPECT_EQ(run.result.exit_status, 0);
  ASSERT_EQ(run.snaps.count("decoding"), 1u);
  expect_golden_frame(run.snaps.at("decoding"), "type_speed_messages/messages_decoding_two_colours");
}

}  // namespace
}  // namespace game_test
