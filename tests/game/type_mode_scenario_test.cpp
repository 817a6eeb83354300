// The whole game on the shipped data: Type mode chosen in the mode menu, a digit refused with the
// low tone, then the letter v typed in lower case, whose card is compared with reviewed golden
// images in both graphics modes; ESC and Y end the game.
//
// Each run writes its snapshots to <build>/tests/game/snapshots/type_speed_messages/. After a deliberate change,
// look at them and run with SUITE_UPDATE_GOLDEN=1 to make them the new golden images.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/modes/type_mode.h"
#include "game/game_state.h"
#include "support/game_machine.h"
#include "support/golden_images.h"
#include "support/play_screen.h"

namespace game_test {
namespace {

struct TypeRun {
  std::optional<pc::Frame> title_only;
  std::optional<pc::Frame> card;
  size_t low_tones = 0;
  pc::ProgramResult result;
};

TypeRun type_a_letter(pc::AdapterKind adapter) {
  TypeRun run;
  GameMachine game({adapter, true});
  ScriptedHost& host = game.host;
  choose_mode_after_title(host, type_play_mode, [&](pc::Machine& m) {
    pc::Frame f;
    m.adapter().render(f);
    run.title_only = f;
    const size_t events = host.speaker_events.size();
    host.after_us(300 * us_per_ms, type_key("7"));
    host.after_us(600 * us_per_ms, [&host, &run, events](pc::Machine&) {
      for (const Heard& t : heard_tones(host, events)) {
        if (t == Heard{50, 10}) ++run.low_tones;
      }
    });
    host.after_us(700 * us_per_ms, type_key("v"));
    host.after_us(3000 * us_per_ms, [&run](pc::Machine& later) {
      pc::Frame card;
      later.adapter().render(card);
      run.card = card;
      type_key("esc")(later);
    });
    host.after_us(3500 * us_per_ms, type_key("y"));
  });
  host.stop_after_us(60 * us_per_second);
  run.result = game.run_game({});
  return run;
}

TEST(TypeModeScenario, ALetterTypedInTheGameShowsItsCard) {
  const TypeRun run = type_a_letter(pc::AdapterKind::vga);
  EXPECT_EQ(run.result.exit_status, 0);
  EXPECT_EQ(run.low_tones, 1u);
  ASSERT_TRUE(run.title_only.has_value());
  ASSERT_TRUE(run.card.has_value());
  expect_golden_frame(*run.title_only, "type_speed_messages/type_entered");
  expect_golden_frame(*run.card, "type_speed_messages/type_card");
}

TEST(TypeModeScenario, TheCardInTwoColours) {
  const TypeRun run = type_a_letter(pc::AdapterKind::cga);
  EXPECT_EQ(run.result.exit_status, 0);
  ASSERT_TRUE(run.card.has_value());
  expect_golden_frame(*run.card, "type_speed_messages/type_card_two_colours");
}

}  // namespace
}  // namespace game_test
