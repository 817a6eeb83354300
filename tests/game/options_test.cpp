// The command-line options: each argument compared whole with "S" and "NM", in upper case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/options.h"
#include "game/game_state.h"

namespace {

// The arguments after the program name, and the three settings expected once they are applied.
// With no arguments these are 1, 1 and 0.
struct OptionCase {
  std::vector<std::string> args;
  uint8_t sound_on;
  uint8_t voice_on;
  int16_t no_mouse;
};

// GoogleTest finds this by its name and parameter type. The quotes make an empty argument or a
// trailing space visible.
void PrintTo(const OptionCase& c, std::ostream* os) {
  *os << "args:";
  for (const std::string& a : c.args) *os << " \"" << a << "\"";
}

class OptionsTest : public testing::TestWithParam<OptionCase> {};

TEST_P(OptionsTest, SetsWhatTheArgumentsAskFor) {
  reset_game_state();
  std::vector<std::string> storage{"HOISTEL"};
  for (const std::string& a : GetParam().args) storage.push_back(a);
  // Pointers are taken only once storage is complete, since a later push_back could move the
  // strings. The copies are writable because the options are changed in place.
  std::vector<char*> argv;
  for (std::string& s : storage) argv.push_back(s.data());
  argv.push_back(nullptr);
  apply_options(static_cast<int>(storage.size()), argv.data());
  EXPECT_EQ(sound_on, GetParam().sound_on);
  EXPECT_EQ(voice_on, GetParam().voice_on);
  EXPECT_EQ(no_mouse, GetParam().no_mouse);
}

// S clears both sound and voice. Prefixes, joined options and trailing spaces do not match, while
// repeats and unknown arguments do no harm.
INSTANTIATE_TEST_SUITE_P(
    Arguments, OptionsTest,
    testing::Values(OptionCase{{}, 1, 1, 0}, OptionCase{{"S"}, 0, 0, 0}, OptionCase{{"s"}, 0, 0, 0},
                    OptionCase{{"Nm"}, 1, 1, 1}, OptionCase{{"nm"}, 1, 1, 1}, OptionCase{{"/S"}, 1, 1, 0},
                    OptionCase{{"-nm"}, 1, 1, 0}, OptionCase{{"SNM"}, 1, 1, 0}, OptionCase{{"-s", "/nm"}, 1, 1, 0},
                    OptionCase{{"x", "nM", "S", "s"}, 0, 0, 1}, OptionCase{{"S "}, 1, 1, 0},
                    OptionCase{{""}, 1, 1, 0}));

TEST(Options, ArgumentsAreTurnedIntoUpperCaseInPlace) {
  reset_game_state();
  std::string program = "HOISTEL", arg = "nm-\xe9z";
  char* argv[] = {program.data(), arg.data(), nullptr};
  apply_options(2, argv);
  EXPECT_EQ(arg, "NM-\xe9Z");  // letters a to z only
}

}  // namespace
