// Whole runs on the headless host: a scripted program on the virtual clock gives the same
// snapshots and trace every time, the timeout stops it, and the text screen is handed back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "launch/launcher.h"
#include "services/bios.h"
#include "services/constants.h"
#include "services/far.h"
#include "services/ports.h"
#include "services/soundkit.h"

namespace host::headless {
namespace {

namespace fs = std::filesystem;

// A small program: a graphics screen with a pattern, a tone for every 'a', speech-like samples
// for 's', and on Esc a line of text on the text screen and exit status 7.
int demo_program(int, char**) {
  pc::bios_set_video_mode(6);
  for (uint16_t i = 0; i < 80 * 50; ++i) pc::pokeb(pc::FarPtr{pc::segment::cga_memory, i}, static_cast<uint8_t>(i));
  for (;;) {
    uint16_t key = pc::bios_key_read();
    uint8_t character = static_cast<uint8_t>(key);
    if (character == 'a') {
      pc::outp(pc::port::pit_command, 0xB6);
      pc::outp(pc::port::pit_channel2, 0x12);  // divisor 1193180 / 150 = 1F12h
      pc::outp(pc::port::pit_channel2, 0x1F);
      pc::outp(pc::port::system_control, static_cast<uint8_t>(pc::inp(pc::port::system_control) | 3));
      pc::bios_wait_us(50000);
      pc::outp(pc::port::system_control, static_cast<uint8_t>(pc::inp(pc::port::system_control) & 0xFC));
    } else if (character == 's') {
      pc::pokew(pc::FarPtr{0, pc::low_memory::intra_app_area + 6}, 896);
      pc::pokew(pc::FarPtr{0, pc::low_memory::intra_app_area + 10}, 0x3000);
      pc::play_samples();
    } else if (character == 27) {
      pc::bios_set_video_mode(3);
      pc::bios_set_cursor_position(0, 13, 28);
      const char* text = "Keep those flags flying.";
      for (uint8_t col = 28; *text != 0; ++text, ++col) {
        pc::bios_set_cursor_position(0, 13, col);
        pc::bios_write_char_attr(static_cast<uint8_t>(*text), 0, 0x0F, 1);
      }
      return 7;
    }
  }
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct RunOutcome {
  pc::ProgramResult result;
  fs::path out;
};

// A program that never stops changing its picture by itself, a pixel a second, and never reads a key.
int restless_program(int, char**) {
  pc::bios_set_video_mode(6);
  for (uint8_t i = 0;; i = static_cast<uint8_t>(i + 1)) {  // wraps at 256 on purpose
    pc::pokeb(pc::FarPtr{pc::segment::cga_memory, 0}, i);
    pc::bios_wait_us(1'000'000);
    uint16_t key = 0;
    (void)pc::bios_key_peek(key);
  }
}

RunOutcome run_script(const std::string& name, const std::string& script, std::optional<double> timeout_s = std::nullopt,
                      pc::ProgramMain program = &demo_program) {
  fs::path dir = fs::temp_directory_path() / ("headless_test_" + name + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    std::ofstream(dir / "script.txt") << script;
  }
  Options options;
  options.headless = true;
  options.script_path = (dir / "script.txt").string();
  options.out_dir = dir.string();
  options.timeout_s = timeout_s;
  options.program_args = {"demo"};
  options.machine.dos.start_dir = dir.string();
  return RunOutcome{run(options, program), dir};
}

const char* const demo_script =
    "wait 60000\n"
    "snap screen\n"
    "key a\nwait 100\nkey s\nwait 10\nmark after speech\n"
    "key esc\n";

TEST(HeadlessRun, SameScriptGivesTheSameSnapshotsAndTraceEveryTime) {
  RunOutcome first = run_script("first", demo_script);
  RunOutcome second = run_script("second", demo_script);
  EXPECT_EQ(first.result.exit_status, 7);
  const std::string trace = read_file(first.out / "trace.txt");
  EXPECT_EQ(trace, read_file(second.out / "trace.txt"));
  EXPECT_EQ(read_file(first.out / "screen.png"), read_file(second.out / "screen.png"));
  EXPECT_FALSE(read_file(first.out / "screen.png").empty());
  // The trace tells the story in machine time.
  EXPECT_NE(trace.find("mode 6\n"), std::string::npos) << trace;
  EXPECT_NE(trace.find("60000 snap screen\n"), std::string::npos) << trace;
  EXPECT_NE(trace.find(" tone 150 50\n"), std::string::npos) << trace;
  EXPECT_NE(trace.find(" samples 896\n"), std::string::npos) << trace;
  EXPECT_NE(trace.find(" exit 7\n"), std::string::npos) << trace;
  EXPECT_EQ(first.result.text_output, std::string(28, ' ') + "Keep those flags flying.\n");
  fs::remove_all(first.out);
  fs::remove_all(second.out);
}

TEST(HeadlessRun, TimeoutStopsTheRunWithASnapshotAndStatus124) {
  RunOutcome outcome = run_script("timeout", "wait 100\n", 2.5);
  EXPECT_EQ(outcome.result.exit_status, 124);
  EXPECT_TRUE(fs::exists(outcome.out / "timeout.png"));
  const std::string trace = read_file(outcome.out / "trace.txt");
  EXPECT_NE(trace.find("2500 snap timeout\n2500 exit 124\n"), std::string::npos) << trace;
  fs::remove_all(outcome.out);
}

// Without a timeout a run always ends: a program left waiting for input once the script is over
// stops with a snapshot "idle" and status 125 after 10 s of machine time without a change (a
// sound or a new picture starts the 10 s again; the picture is compared every 100 ms); one that
// keeps changing by itself stops 600 s after the script (here its last wait, at 5 s, lands the
// stop at the first poll after 605 s) with a snapshot "timeout" and status 124. A given timeout
// is kept to.
TEST(HeadlessRun, ARunWithoutATimeoutEndsWhenTheProgramOnlyWaits) {
  struct Case {
    const char* name;
    const char* script;
    std::optional<double> timeout_s;
    pc::ProgramMain program;
    int status;
    const char* trace_end;
    const char* snapshot;
  };
  const Case cases[] = {
      {"nothing_to_do", "", std::nullopt, &demo_program, 125, "10000 snap idle\n10000 exit 125\n", "idle"},
      {"after_the_script", "wait 3000\nkey a\n", std::nullopt, &demo_program, 125, "13100 snap idle\n13100 exit 125\n",
       "idle"},
      {"timeout_kept_to", "", 30.0, &demo_program, 124, "30000 snap timeout\n30000 exit 124\n", "timeout"},
      {"never_still", "wait 5000\n", std::nullopt, &restless_program, 124, "605302 snap timeout\n605302 exit 124\n",
       "timeout"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunOutcome outcome = run_script(c.name, c.script, c.timeout_s, c.program);
    EXPECT_EQ(outcome.result.exit_status, c.status);
    EXPECT_TRUE(fs::exists(outcome.out / (std::string(c.snapshot) + ".png")));
    const std::string trace = read_file(outcome.out / "trace.txt");
    EXPECT_TRUE(trace.ends_with(c.trace_end)) << trace;
    fs::remove_all(outcome.out);
  }
}

// The outputs are never written through a link, and an output that could not be written is named
// and makes the run fail with status 3, which the trace's last line says too; a snapshot that
// was not written is not listed in the trace.
TEST(HeadlessRun, AnOutputThatCannotBeWrittenFailsTheRunAndNothingIsWrittenThroughALink) {
  const fs::path dir = fs::temp_directory_path() / ("headless_test_links_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "out");
  std::ofstream(dir / "precious.txt") << "the user's own";
  std::ofstream(dir / "script.txt") << "wait 100\nsnap screen\nwait 100\nsnap other\n";
  fs::create_symlink(dir / "precious.txt", dir / "out" / "screen.png");
  Options options;
  options.headless = true;
  options.script_path = (dir / "script.txt").string();
  options.out_dir = (dir / "out").string();
  options.timeout_s = 1.0;
  options.program_args = {"demo"};
  options.machine.dos.start_dir = dir.string();
  EXPECT_EQ(run(options, &demo_program).exit_status, status_output_lost);
  EXPECT_EQ(read_file(dir / "precious.txt"), "the user's own");
  EXPECT_TRUE(fs::is_symlink(dir / "out" / "screen.png"));
  EXPECT_TRUE(fs::exists(dir / "out" / "other.png"));
  std::string trace = read_file(dir / "out" / "trace.txt");
  EXPECT_EQ(trace.find("snap screen"), std::string::npos) << trace;
  EXPECT_NE(trace.find("200 snap other\n"), std::string::npos) << trace;
  EXPECT_TRUE(trace.ends_with(" exit 3\n")) << trace;

  // The trace itself: a link to another file, and a folder in its place.
  fs::remove(dir / "out" / "screen.png");
  fs::remove(dir / "out" / "trace.txt");
  fs::create_symlink(dir / "precious.txt", dir / "out" / "trace.txt");
  EXPECT_EQ(run(options, &demo_program).exit_status, status_output_lost);
  EXPECT_EQ(read_file(dir / "precious.txt"), "the user's own");
  fs::remove(dir / "out" / "trace.txt");
  fs::create_directory(dir / "out" / "trace.txt");
  EXPECT_EQ(run(options, &demo_program).exit_status, status_output_lost);
  fs::remove_all(dir);
}

// A file in the output folder that no headless run wrote is never replaced; a later run replaces
// what an earlier one wrote.
TEST(HeadlessRun, TheUsersOwnFilesInTheOutputFolderAreKept) {
  const fs::path dir = fs::temp_directory_path() / ("headless_test_own_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "out");
  std::ofstream(dir / "out" / "screen.png") << "my own picture";
  std::ofstream(dir / "out" / "trace.txt") << "my own notes";
  std::ofstream(dir / "script.txt") << "wait 100\nsnap screen\nsnap other\n";
  Options options;
  options.headless = true;
  options.script_path = (dir / "script.txt").string();
  options.out_dir = (dir / "out").string();
  options.timeout_s = 1.0;
  options.program_args = {"demo"};
  options.machine.dos.start_dir = dir.string();
  testing::internal::CaptureStderr();
  EXPECT_EQ(run(options, &demo_program).exit_status, status_output_lost);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("will not replace " + (dir / "out" / "screen.png").string() + ", a file the headless host did not write"),
            std::string::npos) << said;
  EXPECT_NE(said.find("trace.txt not written"), std::string::npos) << said;
  EXPECT_EQ(read_file(dir / "out" / "screen.png"), "my own picture");
  EXPECT_EQ(read_file(dir / "out" / "trace.txt"), "my own notes");
  EXPECT_TRUE(fs::exists(dir / "out" / "other.png"));

  // Once the user's files are gone, every run replaces the last one's.
  fs::remove(dir / "out" / "screen.png");
  fs::remove(dir / "out" / "trace.txt");
  EXPECT_EQ(run(options, &demo_program).exit_status, status_timeout);
  EXPECT_EQ(run(options, &demo_program).exit_status, status_timeout);
  EXPECT_TRUE(read_file(dir / "out" / "trace.txt").ends_with(" exit 124\n"));
  fs::remove_all(dir);
}

// A run that could not start ends its trace with the status the process returns.
TEST(HeadlessRun, TheTraceEndsWithTheStatusOfAProgramThatCouldNotStart) {
  const fs::path dir = fs::temp_directory_path() / ("headless_test_no_start_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  Options options;
  options.headless = true;
  options.out_dir = dir.string();
  options.timeout_s = 1.0;
  options.program_args = {"demo"};
  options.machine.dos.start_dir = dir.string();
  const auto missing_data = [](const std::string&) { return std::string("no data"); };
  EXPECT_EQ(run(options, &demo_program, missing_data).exit_status, status_could_not_start);
  EXPECT_TRUE(read_file(dir / "trace.txt").ends_with(" exit 1\n")) << read_file(dir / "trace.txt");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace host::headless
