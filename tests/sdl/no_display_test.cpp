// The window host with no display to open a window on: one line that says so and names
// --pc-headless, exit status 1, and the program never runs (SDL's drivers that draw nowhere are
// used only when SDL_VIDEODRIVER asks for them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "host/sdl/run.h"
#include "support/leak_scope.h"

namespace host::test {
namespace {

bool g_program_ran = false;

int note_run(int, char**) {
  g_program_ran = true;
  return 0;
}

// Sets an environment variable (or unsets it, with nullopt) for the length of a scope.
class EnvironmentValue {
 public:
  EnvironmentValue(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  ~EnvironmentValue() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }
  EnvironmentValue(const EnvironmentValue&) = delete;
  EnvironmentValue& operator=(const EnvironmentValue&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(NoDisplay, SaysSoInOneLineNamingHeadlessAndEndsWithStatus1) {
  struct Case {
    const char* name;
    std::optional<std::string> display;
    const char* says;
  };
  const Case cases[] = {
      {"no DISPLAY", std::nullopt, "no display (DISPLAY and WAYLAND_DISPLAY are not set)"},
      {"a display that is not there", "/nonexistent/socket:0", "the display /nonexistent/socket:0 cannot be opened"},
  };
  for (const Case& c : cases) {
    EnvironmentValue display("DISPLAY", c.display);
    EnvironmentValue wayland("WAYLAND_DISPLAY", std::nullopt);
    EnvironmentValue driver("SDL_VIDEODRIVER", std::nullopt);
    EnvironmentValue audio("SDL_AUDIODRIVER", "dummy");
    Options o;
    o.program_args = {"program"};
    g_program_ran = false;
    ::testing::internal::CaptureStderr();
    pc::ProgramResult result;
    {
      WindowSystemAllocations window_system;
      result = sdl::run(o, &note_run, nullptr);
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(result.exit_status, 1) << c.name;
    EXPECT_FALSE(g_program_ran) << c.name;
    EXPECT_EQ(said.find(std::string("cannot open a window: ") + c.says), 0u) << c.name << ": " << said;
    EXPECT_NE(said.find("--pc-headless"), std::string::npos) << c.name << ": " << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << c.name << ": " << said;
  }
}

}  // namespace
}  // namespace host::test
