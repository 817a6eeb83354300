// The game started in the learner's own folder with its data folder behind it: it finds its
// resource files and sample.flg there, and F2 offers the learner's message files and loads them.
#include <gtest/gtest.h>

#include <string>

#include "game/modes/messages_mode.h"
#include "game/game_state.h"
#include "support/game_machine.h"
#include "support/play_screen.h"
#include "support/scratch_directory.h"
#include "support/screen_text_and_tones.h"

namespace game_test {
namespace {

TEST(DataFolderBehind, TheLearnersOwnMessageFilesAreOfferedAndLoaded) {
  GameMachine game({.start_dir = scratch_dir("learner", {}, {{"MY.FLG", "AB/mine\nCD\nEF\n"}}),
                    .appended_dir = shipped_data_dir()});
  ScriptedHost& host = game.host;
  int16_t count_at_start = -1;
  std::string field;
  int16_t count_after_load = -1;
  choose_mode_after_title(host, messages_play_mode, [&](pc::Machine&) {
    count_at_start = message_count;
    host.after_us(300 * us_per_ms, type_key("f2"));
    host.after_us(1200 * us_per_ms, [&](pc::Machine& m) {
      pc::Frame frame;
      m.adapter().render(frame);
      field = screen_text(frame, 14, 3, 9, color_black);
      type_key("enter")(m);
    });
    host.after_us(2500 * us_per_ms, [&](pc::Machine& m) {
      count_after_load = message_count;
      type_key("esc")(m);
    });
    host.after_us(3000 * us_per_ms, type_key("y"));
  });
  host.stop_after_us(120 * us_per_second);
  const pc::ProgramResult result = game.run_game({});
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(startup_ok, 1) << "shapes.qav, alpha.qav and sample.flg were found behind the learner's folder";
  EXPECT_EQ(count_at_start, 30) << "the shipped sample.flg is the file loaded at start";
  EXPECT_EQ(field, "MY_      ") << "F2 offers the learner's file, not the data folder's";
  EXPECT_EQ(count_after_load, 3);
}

}  // namespace
}  // namespace game_test
