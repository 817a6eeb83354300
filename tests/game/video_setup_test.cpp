// The video set-up for every adapter kind of the machine: the mode set, the adapter letter, the
// mode remembered, and the colour variables.
#include <gtest/gtest.h>

#include "game/graphics/video_setup.h"
#include "game/game_state.h"
#include "support/game_machine.h"

namespace game_test {
namespace {

// One adapter and what setup_video must leave behind: the mode it sets, the letter it returns, the
// value of saved_video_mode and five colour variables.
struct SetupCase {
  const char* name;
  pc::AdapterKind adapter;
  uint8_t mode_set;
  uint8_t letter;
  uint8_t saved_mode;
  // light grey, dark grey, light red, blue, white
  uint8_t colors[5];
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of SetupCase; without
// it a failure would print the raw bytes of the struct.
void PrintTo(const SetupCase& c, std::ostream* os) { *os << c.name; }

class VideoSetupTest : public testing::TestWithParam<SetupCase> {};

TEST_P(VideoSetupTest, ModeLetterAndColours) {
  const SetupCase& c = GetParam();
  GameMachine game({c.adapter, true});
  game.run([&] {
    EXPECT_EQ(setup_video(), c.letter);
    EXPECT_EQ(saved_video_mode, c.saved_mode);
    // The order must match SetupCase::colors, as the two arrays are compared by index.
    const uint8_t shown[5] = {color_light_gray, color_dark_gray, color_light_red, color_blue, color_white};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(shown[i], c.colors[i]) << "colour " << i;
    EXPECT_EQ(color_black, 0);
  });
  // This has to be an ASSERT: back() on an empty list is undefined.
  ASSERT_FALSE(game.host.modes_set.empty());
  EXPECT_EQ(game.host.modes_set.back(), c.mode_set);
  // The adapter's own mode is checked too, so the request must also have taken effect.
  EXPECT_EQ(game.machine.adapter().mode(), c.mode_set);
}

// The last argument names each case after its name field, so names must be unique and use only
// letters, digits and underscores. An adapter's letter does not settle its mode: ega_mono gives
// 'E' like ega, but mode 6 instead of 14.
INSTANTIATE_TEST_SUITE_P(
    Adapters, VideoSetupTest,
    testing::Values(SetupCase{"vga", pc::AdapterKind::vga, 14, 'E', 3, {7, 8, 12, 1, 15}},
                    SetupCase{"ega", pc::AdapterKind::ega, 14, 'E', 3, {7, 8, 12, 1, 15}},
                    SetupCase{"ega_mono", pc::AdapterKind::ega_mono, 6, 'E', 7, {7, 8, 7, 8, 15}},
                    SetupCase{"cga", pc::AdapterKind::cga, 6, 'C', 3, {8, 7, 7, 8, 15}},
                    SetupCase{"mcga", pc::AdapterKind::mcga, 6, 'C', 3, {8, 7, 7, 8, 15}},
                    SetupCase{"mda", pc::AdapterKind::mda, 7, 'T', 7, {8, 7, 7, 8, 15}},
                    SetupCase{"hercules", pc::AdapterKind::hercules, 7, 'T', 7, {8, 7, 7, 8, 15}}),
    [](const testing::TestParamInfo<SetupCase>& param_info) { return param_info.param.name; });

}  // namespace
}  // namespace game_test
