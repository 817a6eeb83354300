// Start-up loading: each failure with its message at column 3, row 8 and whether it waits, the
// optional speech, the buffers and the sample message file in text mode, and the mouse.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/startup_loading.h"
#include "game/graphics/video_setup.h"
#include "game/game_state.h"
#include "services/far.h"
#include "support/game_machine.h"
#include "support/scratch_directory.h"
#include "support/screen_text_and_tones.h"
#include "support/shipped_resources.h"

namespace game_test {
namespace {

struct LoadOutcome {
  bool waited = false;
  std::string message;     // what row 8 shows from column 3, trailing spaces cut
  uint8_t colour = 0;      // of the message's first cell
  uint8_t startup_ok = 0;
  uint8_t speech_loaded = 0;
};

std::string trimmed(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

LoadOutcome start_up(const GameMachineConfig& setup) {
  GameMachine game(setup);
  LoadOutcome out;
  out.waited = game.waits([] { (void)load_resources(); }, 5 * seconds);
  const pc::Frame frame = game.frame();
  out.message = trimmed(screen_text(frame, 3, 8, 45, 0));
  out.colour = text_colour(frame, 3, 8, 0);
  out.startup_ok = startup_ok;
  out.speech_loaded = speech_loaded;
  return out;
}

std::vector<std::string> shipped_without(const std::vector<std::string>& missing) {
  std::vector<std::string> files;
  for (const std::string& f : all_shipped) {
    if (std::find(missing.begin(), missing.end(), f) == missing.end()) files.push_back(f);
  }
  return files;
}

struct FailureCase {
  const char* what;
  std::vector<std::string> missing;
  uint32_t memory_kb;
  const char* message;
  bool waits;
};

// The arena begins at 160 KiB. Each buffer takes its paragraphs and one more for its control
// block: shapes 1617, letters 939, staging 501, speech 4001, messages 95, and the window check
// 4000 more. So 185 KiB cannot hold the shapes and 186 can; 199 KiB cannot hold the letters as
// well and 200 can; 271 KiB holds everything up to the speech but not the message buffer; the
// window memory needs 335 KiB in all. At 202 to 207 KiB the staging block is what runs short.
const FailureCase failure_cases[] = {
    {"no shapes file", {"shapes.qav"}, 640, "Can't open SHAPES.QAV", true},
    {"no shapes nor letters file", {"shapes.qav", "alpha.qav"}, 640, "Can't open SHAPES.QAV", true},
    {"no letters file", {"alpha.qav"}, 640, "Can't open ALPHA.QAV", true},
    {"no sample message file", {"sample.flg"}, 640, "Can't open SAMPLE.FLG", true},
    {"no memory for the shapes", {}, 185, "Can't allocate memory for shapes", true},
    {"no memory for the letters", {}, 186, "Can't allocate memory for letters", true},
    {"no memory for the letters, just", {}, 199, "Can't allocate memory for letters", true},
    {"no memory for the message buffer", {}, 271, "Not nearly enough free FAR memory", false},
    {"no memory for speech: then none for windows", {}, 270, "Not enough free FAR memory for windows", false},
    {"no staging block: then none for windows", {}, 207, "Not enough free FAR memory for windows", false},
    {"no memory for windows, just", {}, 334, "Not enough free FAR memory for windows", false},
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.what; }

class StartupFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(StartupFailure, PrintsItsMessageAndWaitsOnlyWhereItShould) {
  const FailureCase& c = GetParam();
  for (pc::AdapterKind adapter : {pc::AdapterKind::vga, pc::AdapterKind::cga}) {
    const LoadOutcome out = start_up({.adapter = adapter, .start_dir = scratch_dir("startup", shipped_without(c.missing)), .memory_kb = c.memory_kb});
    EXPECT_EQ(out.message, c.message) << c.what;
    EXPECT_EQ(out.waited, c.waits) << c.what;
    if (!out.waited) {
      EXPECT_EQ(out.startup_ok, 0) << c.what;
    }
    if (adapter == pc::AdapterKind::vga) {
      EXPECT_EQ(out.colour, 12) << c.what << ": light red";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, StartupFailure, testing::ValuesIn(failure_cases));

TEST(Startup, AWaitingMessageEndsOnAKeyWithStartupFailed) {
  GameMachine game({.start_dir = scratch_dir("startup_key", shipped_without({"sample.flg"}))});
  game.host.at_us(3 * seconds, type_key("x"));
  game.run([&] {
    (void)load_resources();
    EXPECT_GE(game.host.now_us(), 3 * seconds);
    EXPECT_EQ(startup_ok, 0);
    EXPECT_EQ(mouse_present, 0) << "the mouse is not started after a failure";
  });
}

TEST(Startup, TheShapesFailureLooksNoFurther) {
  GameMachine game({.start_dir = scratch_dir("startup_shapes", shipped_without({"shapes.qav"}))});
  game.host.at_us(1 * seconds, type_key("x"));
  game.run([&] {
    (void)load_resources();
    EXPECT_EQ(alpha_data, pc::FarPtr{}) << "alpha.qav not looked at";
    EXPECT_EQ(message_buf, pc::FarPtr{});
  });
}

TEST(Startup, EnoughMemoryIsEnough) {
  const LoadOutcome out = start_up({.memory_kb = 335});
  EXPECT_FALSE(out.waited);
  EXPECT_EQ(out.message, "");
  EXPECT_EQ(out.startup_ok, 1);
  EXPECT_EQ(out.speech_loaded, 1);
}

TEST(Startup, WithoutSpeechTheGameStartsSilentlyWithoutAMessage) {
  const LoadOutcome out = start_up({.start_dir = scratch_dir("startup_silent", shipped_without({"qav.sez"}))});
  EXPECT_FALSE(out.waited);
  EXPECT_EQ(out.message, "");
  EXPECT_EQ(out.startup_ok, 1);
  EXPECT_EQ(out.speech_loaded, 0);
}

TEST(Startup, BuffersStateAndTheSampleFile) {
  GameMachine game({.start_dir = scratch_dir("startup_state", shipped_without({"sample.flg"}), {{"sample.flg", "ONE\r\nTWO/note\r\n*\r\nTHREE\r\n"}})});
  game.run([&] {
    EXPECT_EQ(load_resources(), 'E');
    EXPECT_EQ(startup_ok, 1);
    EXPECT_EQ(window_count, 0);
    EXPECT_EQ(large_margin, 10);
    EXPECT_EQ(cursor_x, 10);
    EXPECT_EQ(cursor_y, 10);
    EXPECT_GT(delay_loops, 0);
    EXPECT_EQ(speech_loaded, 1);
    EXPECT_EQ(sound_buffer.off, 0) << "the staging buffer begins its own segment";
    for (const pc::FarPtr p : {shapes_data, alpha_data, speech_data, sound_buffer, message_buf}) EXPECT_NE(p.seg, 0);
    EXPECT_EQ(window_save[0], pc::FarPtr{}) << "the window memory is given back";

    // Read in text mode: each CR LF is one line feed, and the count covers what was stored.
    std::string stored(16, '\0');
    pc::far_read(message_buf, stored.data(), 16);
    EXPECT_EQ(stored.substr(0, 15), "ONE\nTWO/note\n*\n");
    EXPECT_EQ(message_count, 2);
    EXPECT_EQ(message_index, 0);
    EXPECT_EQ(messages_loaded, 1);

    // The resource files are read byte for byte, untranslated.
    const struct {
      const char* name;
      pc::FarPtr at;
    } files[] = {{"shapes.qav", shapes_data}, {"alpha.qav", alpha_data}, {"qav.sez", speech_data}};
    for (const auto& f : files) {
      const std::vector<uint8_t> bytes = shipped_file(f.name);
      std::vector<uint8_t> read(bytes.size());
      pc::far_read(f.at, read.data(), static_cast<uint16_t>(bytes.size()));
      EXPECT_EQ(read, bytes) << f.name;
    }
  });
}

TEST(Startup, TruncatedResourceFilesStillMakeAPlayableGame) {
  const std::vector<std::pair<std::string, size_t>> cuts{{"shapes.qav", 3000}, {"alpha.qav", 700}, {"qav.sez", 5000}};
  for (const auto& [file, keep] : cuts) {
    const std::vector<uint8_t> whole = shipped_file(file);
    std::string bytes(whole.begin(), whole.end());
    bytes.resize(keep);
    GameMachine game({.start_dir = scratch_dir("truncated", shipped_without({file}), {{file, bytes}})});
    // Leave the title, let a few flags pass, open and close the credits, and quit.
    game.host.at_us(4 * seconds, type_key("space"));
    game.host.at_us(12 * seconds, type_key("f10"));
    game.host.at_us(13 * seconds, type_key("esc"));
    game.host.at_us(14 * seconds, type_key("esc"));
    game.host.at_us(15 * seconds, type_key("y"));
    game.host.stop_after_us(40 * seconds);
    const pc::ProgramResult result = game.run_game({});
    EXPECT_EQ(result.exit_status, 0) << file;
    EXPECT_EQ(result.text_output, "                            Keep those flags flying.\n") << file;
  }
}

TEST(Startup, NoMouseMeansTheDriverIsNotCalled) {
  for (const bool nm : {false, true}) {
    GameMachine game;
    game.machine.mouse().set_position(400, 150);
    game.run([&] {
      no_mouse = nm ? 1 : 0;
      (void)load_resources();
    });
    EXPECT_EQ(mouse_present, nm ? 0 : -1);
    EXPECT_EQ(game.machine.mouse().state().x, nm ? 400 : 16) << "reset and placed at (16, 5) only when used";
    EXPECT_EQ(game.machine.mouse().state().y, nm ? 150 : 5);
  }
}

}  // namespace
}  // namespace game_test
