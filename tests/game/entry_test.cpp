// The whole game from its entry on the test machine: the refusal on a text-only adapter, the
// mode chosen, the options' effect on the mouse and the sound, and a fresh state on every run.
#include <gtest/gtest.h>

#include <string>

#include "game/shell/game_state.h"
#include "support/game_machine.h"

namespace game_test {
namespace {

constexpr uint64_t seconds = 1000000;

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
