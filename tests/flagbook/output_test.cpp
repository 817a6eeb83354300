// What flagbook writes: the hoist of a text (its places, and the picture's size), the kinds an
// output name may ask for, and the rules for its files: an existing file is never replaced
// without --force, never through a link, and a failed write leaves nothing behind.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "flagbook/hoist.h"
#include "flagbook/output_file.h"
#include "support/run_command.h"
#include "tests/support/png_picture.h"

namespace flagbook_test {
namespace {

namespace fs = std::filesystem;
using flagbook::HoistPlace;

// The arguments are read by the shell, so a text with spaces, or an empty one, needs its own
// single quotes inside args.
std::string flagbook_command(const std::string& args) { return "'" + flagbook_program().string() + "' " + args; }

// A directory iterator gives names in no fixed order; sorting lets the tests compare with a list
// written in byte order. Names that start with a dot are listed too, so this relies on run_in
// removing its capture files.
std::vector<std::string> folder_names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(Hoist, LettersAreFlagsASpaceAGapAndTheRestNamed) {
  // Nine bytes but eight places: \xc3\xa9 is one character in UTF-8, while \xff can start none and
  // stands alone.
  const std::vector<HoistPlace> places = flagbook::hoist_places("So s,7\xc3\xa9\xff");
  struct Expected {
    HoistPlace::Kind kind;
    int letter;
    const char* written;
  };
  // Letters count from A = 0 whatever their case, so "S" and "s" both give 18, while written keeps
  // the case as typed. A place without a flag has letter -1.
  const Expected expected[] = {
      {HoistPlace::Kind::flag, 18, "S"},      {HoistPlace::Kind::flag, 14, "o"},   {HoistPlace::Kind::gap, -1, " "},
      {HoistPlace::Kind::flag, 18, "s"},      {HoistPlace::Kind::no_flag, -1, ","}, {HoistPlace::Kind::no_flag, -1, "7"},
      {HoistPlace::Kind::no_flag, -1, "\xc3\xa9"}, {HoistPlace::Kind::no_flag, -1, "byte 255"},
  };
  // This must stop the test on a mismatch, since the loop indexes expected by the size of places.
  ASSERT_EQ(places.size(), std::size(expected));
  for (size_t i = 0; i < places.size(); ++i) {
    EXPECT_EQ(places[i].kind, expected[i].kind) << i;
    EXPECT_EQ(places[i].letter, expected[i].letter) << i;
    EXPECT_EQ(places[i].written, expected[i].written) << i;
  }
  EXPECT_EQ(places[7].shown, "\xef\xbf\xbd") << "a byte that starts no character is shown as the replacement character";
}

TEST(Hoist, IsWrittenAsAPictureOfItsPlaces) {
  TempFolder folder("flagbook_hoist");
  Outcome o = run_in(folder.path(), flagbook_command("hoist 'Man 0' hoist.png"));
  ASSERT_EQ(o.status, 0) << o.err;
  const std::optional<test_png::Picture> picture = test_png::read_png(folder.path() / "hoist.png");
  ASSERT_TRUE(picture.has_value());
  // The same text as in the command, because the height depends on the places; the width takes no
  // argument and is the same for any text.
  const std::vector<HoistPlace> places = flagbook::hoist_places("Man 0");
  // The cast drops any fraction of a pixel, so the picture must be cut down to whole pixels, not
  // rounded up.
  EXPECT_EQ(picture->width, static_cast<int>(flagbook::hoist_width_pt() * flagbook::png_pixels_per_point));
  EXPECT_EQ(picture->height, static_cast<int>(flagbook::hoist_height_pt(places) * flagbook::png_pixels_per_point));
  o = run_in(folder.path(), flagbook_command("hoist 'Man 0' hoist.svg"));
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_NE(read_text(folder.path() / "hoist.svg").find("<svg"), std::string::npos);

  struct Refused {
    const char* args;
    const char* message;
  };
  // Mistakes in the command line end with status 2; the tests below expect 1 when the files
  // themselves are the trouble.
  const Refused refused[] = {
      {"hoist '' out.png", "at least one character"},
      {"hoist ABC out.gif", "must end in .pdf, .svg or .png"},
      {"hoist ABC", "a text and an output file"},
      {"chart", "one output file"},
      {"--paper=a5 chart out.pdf", "--paper takes a4 or letter"},
      {"--colour chart out.pdf", "unknown option --colour"},
      {"draw out.pdf", "unknown command draw"},
      {"", "name a command"},
  };
  for (const Refused& r : refused) {
    o = run_in(folder.path(), flagbook_command(r.args));
    EXPECT_EQ(o.status, 2) << r.args;
    EXPECT_NE(o.err.find(r.message), std::string::npos) << r.args << ": " << o.err;
  }
  // One letter beyond the limit, the shortest text that must be refused.
  o = run_in(folder.path(), flagbook_command("hoist '" + std::string(flagbook::max_hoist_places + 1, 'A') + "' long.png"));
  EXPECT_EQ(o.status, 2);
  // Only the two pictures made at the top may exist: a refused command must not leave even an
  // empty out.pdf or long.png.
  EXPECT_EQ(folder_names(folder.path()), (std::vector<std::string>{"hoist.png", "hoist.svg"})) << "nothing else written";
}

TEST(OutputFiles, AreNeverReplacedWithoutForceNorWrittenThroughALink) {
  TempFolder folder("flagbook_output");
  const fs::path mine = folder.path() / "mine.pdf";
  std::ofstream(mine) << "the user's own file";
  Outcome o = run_in(folder.path(), flagbook_command("chart mine.pdf"));
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("mine.pdf already exists (give --force to replace it)"), std::string::npos) << o.err;
  EXPECT_EQ(read_text(mine), "the user's own file");

  o = run_in(folder.path(), flagbook_command("--force chart mine.pdf"));
  EXPECT_EQ(o.status, 0) << o.err;
  // Every PDF file starts with these five bytes, so the old text is really gone.
  EXPECT_EQ(read_text(mine).substr(0, 5), "%PDF-");

  // A link at the output is refused, even with --force, and its target stays as it was.
  std::ofstream(folder.path() / "target.svg") << "target";
  fs::create_symlink(folder.path() / "target.svg", folder.path() / "link.svg");
  o = run_in(folder.path(), flagbook_command("--force hoist SOS link.svg"));
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(read_text(folder.path() / "target.svg"), "target");
  // Putting a new file in the link's place would also leave the target unchanged, so the link is
  // checked separately.
  EXPECT_TRUE(fs::is_symlink(folder.path() / "link.svg"));

  // A folder that cannot be written: the command fails and leaves nothing behind.
  fs::create_directories(folder.path() / "closed");
  // Without the write bit no file can be created inside, but read and execute still let
  // folder_names list it below.
  fs::permissions(folder.path() / "closed", fs::perms::owner_read | fs::perms::owner_exec);
  // Root is not held back by permission bits, so the command would succeed there and the check is
  // skipped.
  if (::geteuid() != 0) {
    o = run_in(folder.path(), flagbook_command("chart closed/chart.png"));
    EXPECT_EQ(o.status, 1);
    EXPECT_TRUE(folder_names(folder.path() / "closed").empty());
  }
  o = run_in(folder.path(), flagbook_command("chart nowhere/chart.png"));
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("nowhere/chart.png"), std::string::npos) << o.err;
  // Neither a "nowhere" folder nor a partial picture was added by the failed commands.
  EXPECT_EQ(folder_names(folder.path()), (std::vector<std::string>{"closed", "link.svg", "mine.pdf", "target.svg"}));

  // Without the game's flags there is nothing to draw: the command says where it looked.
  o = run_in(folder.path(), flagbook_command("--data=" + folder.path().string() + " chart new.pdf"));
  // The temporary folder given as --data holds no shapes.qav, so the command must fail before
  // new.pdf appears.
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("shapes.qav"), std::string::npos) << o.err;
  EXPECT_FALSE(fs::exists(folder.path() / "new.pdf"));
}

TEST(OutputFiles, HelpAndVersion) {
  TempFolder folder("flagbook_help");
  Outcome o = run_in(folder.path(), flagbook_command("--help"));
  EXPECT_EQ(o.status, 0);
  for (const char* shown : {"Usage: flagbook", "chart", "hoist", "check", "--force", "--paper=a4|letter", "--mono",
                            "share/hoistel"}) {
    EXPECT_NE(o.out.find(shown), std::string::npos) << shown;
  }
  o = run_in(folder.path(), flagbook_command("--version"));
  EXPECT_EQ(o.status, 0);
  // rfind with position 0 can match only at the start of the output, so nothing may be printed
  // before the name.
  EXPECT_EQ(o.out.rfind("flagbook 1.", 0), 0u) << o.out;
}

}  // namespace
}  // namespace flagbook_test
