// The machine's options: what parsing takes and refuses (each refusal naming the option), the
// folder checks made before the program starts, and the launcher's exit status 2 for both.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "launch/launcher.h"
#include "host/common/options.h"

namespace host {
namespace {

namespace fs = std::filesystem;

// The options are tested in two stages: parse_options turns the text into Options or an error
// message, and launch and check_options then hold the result against real folders. This helper
// builds the argument list as main would receive it, with a program name first and a null pointer
// last that the count leaves out. The pointers lead into the strings of args, which therefore live
// until the call returns. The table tests feed it single bad values and the ends of ranges, while
// the fixture makes a temporary tree for the second stage.
std::optional<Options> parse(std::vector<std::string> args, std::string& error) {
  args.insert(args.begin(), "prog");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return parse_options(static_cast<int>(args.size()), argv.data(), error);
}

// Each bad argument is parsed alone, so the error can only come from that one.
TEST(MachineOptions, RefusesValuesOutsideTheirRangesNamingTheOption) {
  struct Case {
    const char* arg;
    const char* message;
  };
  // Many values sit just past an edge: 63 and 641 for memory, 1 and 17 for scale, the last second
  // of 1979 and a valid day in 2100 for the date. Others have the right range but the wrong form,
  // such as a one-digit month or a sign in the year. The memory value of twenty nines does not fit
  // in 64 bits, so it must be refused and not wrapped round into the range.
  const Case cases[] = {
      {"--pc-timeout", "machine option --pc-timeout needs a value"},
      {"--pc-timeout=", "machine option --pc-timeout needs a value"},
      {"--pc-dir", "machine option --pc-dir needs a value"},
      {"--pc-timeout=inf", "bad machine option --pc-timeout=inf: expected seconds"},
      {"--pc-timeout=1e300", "bad machine option --pc-timeout=1e300"},
      {"--pc-timeout=1e-9", "bad machine option --pc-timeout=1e-9"},
      {"--pc-timeout=nan", "bad machine option --pc-timeout=nan"},
      {"--pc-timeout=-3", "bad machine option --pc-timeout=-3"},
      {"--pc-timeout=5s", "bad machine option --pc-timeout=5s"},
      {"--pc-date=1999-02-31T00:00:00", "bad machine option --pc-date=1999-02-31T00:00:00"},
      {"--pc-date=2100-02-28T00:00:00", "bad machine option --pc-date"},
      {"--pc-date=1979-12-31T23:59:59", "bad machine option --pc-date"},
      {"--pc-date=2001-02-29T00:00:00", "bad machine option --pc-date"},
      {"--pc-date=2001-04-31T00:00:00", "bad machine option --pc-date"},
      {"--pc-date=2001-01-01T24:00:00", "bad machine option --pc-date"},
      {"--pc-date=2001-1-01T00:00:00", "bad machine option --pc-date"},
      {"--pc-date=+001-01-01T00:00:00", "bad machine option --pc-date"},
      {"--pc-memory=63", "bad machine option --pc-memory=63"},
      {"--pc-memory=641", "bad machine option --pc-memory=641"},
      {"--pc-memory=99999999999999999999", "bad machine option --pc-memory"},
      {"--pc-scale=0", "bad machine option --pc-scale=0"},
      {"--pc-scale=1", "bad machine option --pc-scale=1: expected 2 to 16 (below 2 text blurs; the smallest is 2)"},
      {"--pc-scale=17", "bad machine option --pc-scale=17"},
      {"--pc-adapter=vga2", "bad machine option --pc-adapter=vga2"},
      {"--pc-mouse=maybe", "bad machine option --pc-mouse=maybe"},
      {"--pc-drive=Q:", "bad machine option --pc-drive=Q:"},
      {"--pc-drive=1:/tmp", "bad machine option --pc-drive=1:/tmp"},
      {"--pc-headless=yes", "machine option --pc-headless takes no value"},
      {"--pc-nosuch", "unknown machine option --pc-nosuch"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parse({c.arg}, error).has_value()) << c.arg;
    // Compares only the start of the error, so a table entry may stop before the explanation that
    // follows the option.
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.arg << " -> " << error;
  }
  std::string error;
  // The folders differ but the letters match once case is ignored; the error names the second
  // mapping, the one that clashes.
  EXPECT_FALSE(parse({"--pc-drive=d:/tmp", "--pc-drive=D:/"}, error).has_value());
  EXPECT_EQ(error, "bad machine option --pc-drive=D:/: that drive letter is mapped already");
}

// Machine options are mixed in among the program's own words here, so the test also shows that
// they are picked out wherever they stand.
TEST(MachineOptions, TakesTheEndsOfTheRangesAndLeavesTheProgramItsArguments) {
  std::string error;
  std::optional<Options> o =
      parse({"S", "--pc-timeout=0.001", "--pc-date=2000-02-29T23:59:59", "--pc-memory=64", "-h", "nm", "--version",
             "--pc-drive=d:/tmp", "--pc-headless"},
            error);
  ASSERT_TRUE(o.has_value()) << error;
  // The program keeps its name and its own words in order; -h and --version are taken by the host
  // although they lack the --pc- prefix.
  EXPECT_EQ(o->program_args, (std::vector<std::string>{"prog", "S", "nm"}));
  // 0.001 seconds * 1,000,000 = 1000 microseconds, the short end of the range.
  EXPECT_EQ(timeout_us(*o), 1000u);
  // 29 February is valid here because 2000 is divisible by 400.
  EXPECT_EQ(o->machine.power_on.day, 29);
  EXPECT_TRUE(o->date_given);
  EXPECT_EQ(o->machine.dos.memory_kb, 64u);
  EXPECT_TRUE(o->help);
  EXPECT_TRUE(o->version);
  EXPECT_TRUE(o->headless);
  ASSERT_EQ(o->machine.dos.drives.size(), 1u);
  EXPECT_EQ(o->machine.dos.drives[0].letter, 'D');
  EXPECT_TRUE(o->machine.dos.start_dir.empty()) << "the launcher picks the start folder";

  // The result replaces the earlier one whole, so help below comes from --pc-help and not from the
  // -h parsed before.
  o = parse({"--pc-timeout=1000000", "--pc-help", "--pc-date=2099-12-31T00:00:00"}, error);
  ASSERT_TRUE(o.has_value()) << error;
  // A million seconds is 10^12 microseconds, more than 32 bits can hold.
  EXPECT_EQ(timeout_us(*o), 1'000'000'000'000u);
  EXPECT_TRUE(o->help);
}

// Gives each test a fresh tree with an empty folder, a folder without write permission and a plain
// file. The process id in its name keeps test processes running at the same time apart.
class MachineOptionFolders : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("options_test_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "here");
    fs::create_directories(dir_ / "read_only");
    fs::permissions(dir_ / "read_only", fs::perms::owner_read | fs::perms::owner_exec);
    std::ofstream(dir_ / "a_file") << "x";
  }
  void TearDown() override {
    // Write permission comes back first, since entries inside a folder cannot be deleted without
    // it.
    fs::permissions(dir_ / "read_only", fs::perms::owner_all);
    fs::remove_all(dir_);
  }
  std::string path(const char* name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

// Options that parse but name what is not there are refused before the program starts, with
// status 2 and the program never called.
TEST_F(MachineOptionFolders, OptionsThatCannotWorkAreRefusedBeforeTheProgramStarts) {
  // The last two entries already fail in parsing; the others parse and fail against the file
  // system. In the entry with C:, path(".") is the parent of "here", so the start folder lies
  // outside the folder mapped to that drive.
  const std::vector<std::vector<std::string>> refused = {
      {"--pc-dir=" + path("missing")},
      {"--pc-dir=" + path("a_file")},
      {"--pc-drive=Q:" + path("missing")},
      {"--pc-drive=C:" + path("here"), "--pc-dir=" + path(".")},
      {"--pc-headless", "--pc-out=" + path("a_file") + "/out"},
      {"--pc-headless", "--pc-out=" + path("a_file")},
      {"--pc-headless", "--pc-out=" + path("read_only")},
      {"--pc-headless", "--pc-out=" + path("here"), "--pc-script=" + path("missing.txt")},
      {"--pc-date=1999-02-31T00:00:00"},
      {"--pc-timeout"},
  };
  // Static, so the lambda can set it without a capture.
  static bool program_ran = false;
  const Program program{"prog", [](int, char**) {
                          program_ran = true;
                          return 0;
                        },
                        "", "", nullptr, nullptr};
  for (const std::vector<std::string>& args : refused) {
    std::vector<std::string> all = {"prog"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Cleared for each case, so that one case in which the program ran does not count against
    // those after it.
    program_ran = false;
    EXPECT_EQ(launch(static_cast<int>(all.size()), argv.data(), program), status_bad_options) << args.back();
    EXPECT_FALSE(program_ran) << args.back();
  }

  // The counterpart to the refusals: "here/../here/" and "here/" are different spellings of one
  // folder, so a start folder and a C: mapping that agree must be accepted however they are
  // written. The same folder may also be mapped to a second letter.
  std::string error;
  std::optional<Options> o =
      parse({"--pc-headless", "--pc-dir=" + path("here/../here/"), "--pc-drive=c:" + path("here/"),
             "--pc-drive=q:" + path("here"), "--pc-out=" + path("new/out")},
            error);
  ASSERT_TRUE(o.has_value()) << error;
  // No value means no complaint. The call also has an effect that the next lines rely on: it makes
  // the output folder, here together with its missing parent "new".
  EXPECT_EQ(check_options(*o), std::nullopt);
  EXPECT_TRUE(fs::is_directory(dir_ / "new" / "out")) << "a missing --pc-out is made";
  EXPECT_TRUE(fs::is_empty(dir_ / "new" / "out")) << "and nothing is left in it by the check";
}

}  // namespace
}  // namespace host
