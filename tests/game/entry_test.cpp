// The whole game from its entry on the test machine: the refusal on a text-only adapter, the
// mode chosen, the options' effect on the mouse and the sound, and a fresh state on every run.
#include <gtest/gtest.h>

#include <string>

#include "game/game_state.h"
#include "services/bios.h"
#include "services/constants.h"
#include "support/game_machine.h"

namespace game_test {
namespace {

TEST(Entry, ATextOnlyAdapterGetsTheRefusalAndEndsAtOnce) {
  for (pc::AdapterKind kind : {pc::AdapterKind::mda, pc::AdapterKind::hercules}) {
    GameMachine game({kind, true});
    game.host.stop_after_us(10 * seconds);  // no key is ever given: the game must not wait
    const pc::ProgramResult result = game.run_game({});
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.text_output,
              "            Sorry, but you must have a standard graphics card to play.\n");
    EXPECT_EQ(adapter_code, 'T');
  }
}

// Runs the game for a few machine seconds: past the title screen, which a key ends, and into
// the Look mode, which nothing here ends.
void run_for_a_while(GameMachine& game, const std::vector<std::string>& args) {
  game.host.after_us(4 * seconds, type_key("space"));
  game.host.stop_after_us(game.host.now_us() + 6 * seconds);
  EXPECT_THROW(game.run_game(args), ScriptedHost::Stopped);
}

TEST(Entry, TheGraphicsModeFollowsTheAdapter) {
  struct Case {
    pc::AdapterKind adapter;
    uint8_t mode;
  };
  for (const Case& c : {Case{pc::AdapterKind::cga, 6}, Case{pc::AdapterKind::vga, 14}, Case{pc::AdapterKind::ega_mono, 6}}) {
    GameMachine game({c.adapter, true});
    run_for_a_while(game, {});
    EXPECT_EQ(game.host.modes_set, std::vector<uint8_t>{c.mode});
  }
}

TEST(Entry, TheMouseIsStartedAndShownUnlessNm) {
  {
    GameMachine game;
    run_for_a_while(game, {});
    EXPECT_EQ(mouse_present, -1);
    EXPECT_TRUE(game.machine.mouse().pointer_visible());
  }
  {
    GameMachine game;
    game.machine.mouse().set_position(400, 150);
    run_for_a_while(game, {"nm"});
    EXPECT_EQ(mouse_present, 0);
    EXPECT_FALSE(game.machine.mouse().pointer_visible());
    EXPECT_EQ(game.machine.mouse().state().x, 400);  // never moved to the start position
  }
}

// The farewell is centred on the screen the game was started from, which it restores at its
// end: after a start from a 40-column screen (here mode 4, whose text has 40 columns as that of
// modes 1 and 13h has) it stays on one line, at column 8.
TEST(Entry, TheFarewellIsCentredOnTheScreenTheGameStartedFrom) {
  struct Case {
    uint8_t start_mode;
    int column;
  };
  for (const Case& c : {Case{3, 28}, Case{4, 8}}) {
    GameMachine game;
    game.run([&] { pc::bios_set_video_mode(c.start_mode); });
    game.host.at_us(4 * seconds, type_key("space"));
    game.host.at_us(6 * seconds, type_key("esc"));
    game.host.at_us(7 * seconds, type_key("y"));
    game.host.stop_after_us(30 * seconds);
    const pc::ProgramResult result = game.run_game({});
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(game.machine.memory().read8(pc::low_memory::video_mode), c.start_mode);
    if (c.start_mode == 3) {
      EXPECT_EQ(result.text_output, std::string(static_cast<size_t>(c.column), ' ') + "Keep those flags flying.\n")
          << "mode " << int{c.start_mode};
      continue;
    }
    // In mode 4 the text is drawn: every lit pixel lies in the 24 cells of row 13 from column 8.
    const pc::Frame frame = game.frame();
    int lit_inside = 0;
    int lit_outside = 0;
    for (int y = 0; y < frame.height; ++y) {
      for (int x = 0; x < frame.width; ++x) {
        if (pixel(frame, x, y) == 0) continue;
        const bool inside = y >= 13 * 8 && y < 14 * 8 && x >= c.column * 8 && x < (c.column + 24) * 8;
        ++(inside ? lit_inside : lit_outside);
      }
    }
    EXPECT_GT(lit_inside, 0);
    EXPECT_EQ(lit_outside, 0);
  }
}

TEST(Entry, EveryRunStartsFromTheValuesAtLoad) {
  GameMachine game;
  run_for_a_while(game, {"s"});
  EXPECT_EQ(sound_on, 0);
  EXPECT_EQ(voice_on, 0);
  run_for_a_while(game, {});
  EXPECT_EQ(sound_on, 1);
  EXPECT_EQ(voice_on, 1);
  EXPECT_EQ(large_margin, 10);
  EXPECT_EQ(startup_ok, 1);
  EXPECT_EQ(play_mode, 0);
}

}  // namespace
}  // namespace game_test
