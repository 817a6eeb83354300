// ps-export on damaged and hostile inputs: a message naming the file and what is wrong, the
// other files still exported, exit status 1, and nothing written outside OUTDIR or over an input.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <random>
#include <set>

#include "support/export_fixture.h"
#include "viewer/ps_decode.h"

namespace ps_export_test {
namespace {

using Bytes = std::string;

// Builds `count` records back to back, each zero except for PsImageBytes bytes starting at
// `picture_at`, so `picture_at + PsImageBytes` must not exceed `record_size`. Byte i of picture n
// is (n * 7 + i) & 0xFF: picture 0 starts with 0 and picture 1 with 7, so neighbouring pictures
// differ. The pattern repeats after 256 pictures.
Bytes picture_records(int count, int record_size, int picture_at) {
  Bytes bytes;
  for (int n = 0; n < count; ++n) {
    Bytes record(static_cast<size_t>(record_size), '\0');
    for (int i = 0; i < PsImageBytes; ++i) record[static_cast<size_t>(picture_at + i)] = static_cast<char>((n * 7 + i) & 0xFF);
    bytes += record;
  }
  return bytes;
}

// Each name takes exactly 16 bytes: a longer one is cut, a shorter one padded with zeros, and one
// of 16 characters has no zero after it. An empty name still takes a record, so later names keep
// their positions.
Bytes names(const std::vector<std::string>& list) {
  Bytes bytes;
  for (const std::string& name : list) {
    Bytes record = name.substr(0, 16);
    record.resize(16, '\0');
    bytes += record;
  }
  return bytes;
}

// The count goes in bytes 8 and 9, low byte first: 40000 (9C40h) is stored as 40h, 9Ch. It need
// not match the pictures that follow, which lets a case promise more than its file holds.
Bytes new_ps_header(uint16_t count) {
  Bytes header(LibraryHeaderSize, '\0');
  header[2] = 0;
  header[3] = 1;
  header[8] = static_cast<char>(count & 0xFF);
  header[9] = static_cast<char>(count >> 8);
  return header;
}

// A fixed seed gives the same mt19937 sequence on every run and platform, so a failing case can be
// repeated.
Bytes random_bytes(size_t count, unsigned seed) {
  std::mt19937 random(seed);
  Bytes bytes(count, '\0');
  for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
  return bytes;
}

// A font whose "!" is an 8 x 8 glyph at position 0, with only `data_bytes` bytes of glyph data.
Bytes short_font(size_t data_bytes) {
  Bytes font(FontHeaderSize + data_bytes, '\x55');
  // The header is zeroed before the two sizes are set; the other way round would wipe them. Index
  // 0 of the size tables belongs to code 32, so index 1 is "!", code 33, the code the font case
  // expects in its message.
  for (size_t i = 0; i < FontHeaderSize; ++i) font[i] = '\0';
  font[GlyphWidthsOffset + 1] = 8;
  font[GlyphHeightsOffset + 1] = 8;
  return font;
}

using File = std::pair<std::string, Bytes>;
File F(const std::string& name, const Bytes& bytes) { return {name, bytes}; }

// One export run and what it must leave behind. With status 0 the error output must also be empty,
// so `messages` only matters for a failing run.
struct HostileCase {
  const char* name;
  std::vector<File> files;  // in the input folder
  std::string argument;                              // a file of the input folder, or "" for the folder
  int status;
  std::vector<std::string> messages;  // each in the error output
  std::set<std::string> written;      // the PNG files under OUTDIR (relative), or...
  // Zero or more compares the number, -1 compares the names in `written`, and any other negative
  // value, such as -2, checks neither.
  int png_count = -1;                 // ...just their number when the names do not matter
  // Prepares OUTDIR ahead of the run, and ahead of the snapshot that the outside files are
  // compared with.
  std::function<void(const fs::path& out)> before = nullptr;
};

std::vector<HostileCase> Cases() {
  const std::vector<std::string> many(10000, "SAME");
  std::vector<HostileCase> cases;
  // Leaves `before` at its null default; a case that needs it sets it on `cases.back()` straight
  // after its own add.
  const auto add = [&](const char* name, std::vector<File> files, const char* argument, int status,
                       std::vector<std::string> messages, std::set<std::string> written, int png_count = -1) {
    cases.push_back(HostileCase{name, std::move(files), argument, status, std::move(messages), std::move(written), png_count});
  };
  add("empty library", {F("EMPTY.DAT", ""), F("EMPTY.NAM", "")}, "EMPTY.NAM", 1, {"EMPTY.DAT: is empty"}, {});
  add("header counts more than the file holds",
      {F("CUT.POG", new_ps_header(5) + picture_records(2, 572, 0) + "xyz"), F("CUT.PNM", names({"A", "B", "C", "D", "E"}))},
      "CUT.POG", 1, {"CUT.POG: is cut short: its header counts 5 pictures, the file holds 2"}, {"A.png", "B.png"});
  add("shorter than a header", {F("TINY.PNG", "abc")}, "TINY.PNG", 1, {"TINY.PNG: is cut short: 3 bytes"}, {});
  add("random bytes without names", {F("NOISE.SHP", random_bytes(1000, 1))}, "NOISE.SHP", 1,
      {"NOISE.SHP: has 423 bytes after its last whole picture", "NOISE.SHP: has no names file NOISE.SDR"},
      {"picture-1.png"});
  add("names file of another length", {F("ODD.DAT", picture_records(3, 572, 0)), F("ODD.NAM", names({"ONE", "TWO"}) + "12345")},
      "ODD.DAT", 1, {"names file ODD.NAM is 37 bytes, not a whole number of 16-byte names", "holds 2 names for 3 pictures"},
      {"ONE.png", "TWO.png", "picture-3.png"});
  // Unusual names are no error, hence status 0. The seventh name repeats the second, so it gets
  // its position as a suffix, a_b-7, and the empty fourth becomes picture-4.
  add("names that are paths, repeated and empty",
      {F("PATHS.DAT", picture_records(7, 572, 0)),
       F("PATHS.NAM", names({"../../evil", "a/b", "..", "", "/etc/passwd", "CON", "a/b"}))},
      "PATHS.NAM", 0, {},
      {"______evil.png", "a_b.png", "__.png", "picture-4.png", "_etc_passwd.png", "_CON.png", "a_b-7.png"});
  // Ten thousand separate files show that no picture overwrote another of the same name.
  add("10000 pictures of one name", {F("MANY.DAT", picture_records(10000, 572, 0)), F("MANY.NAM", names(many))}, "MANY.DAT",
      0, {}, {}, 10000);
  add("font shorter than its header", {F("CUT.PFN", random_bytes(100, 2))}, "CUT.PFN", 1,
      {"CUT.PFN: is cut short: 100 bytes, less than its 384-byte header"}, {});
  add("glyph beyond the font's data", {F("SHORT.PNF", short_font(300))}, "SHORT.PNF", 1,
      {"SHORT.PNF: has glyphs whose bitmaps lie partly outside its data (codes 33)"}, {"sheet.png", "char-033.png"});
  // Only the status and the start of the message are fixed here; -2 leaves the written pictures
  // unchecked.
  add("random bytes as a font", {F("NOISE.PNF", random_bytes(3000, 3))}, "NOISE.PNF", 1, {"NOISE.PNF: "}, {}, -2);
  add("not a PS file", {F("notes.txt", "hello")}, "notes.txt", 1, {"notes.txt: is not a PS library or font"}, {});
  // A names file stands for its library, as psdisplay PATH takes it; a names file that two kinds
  // share goes with the data file that is there, found in any case.
  add("a names file finds its data file",
      {F("PAIR.POG", new_ps_header(2) + picture_records(2, 572, 0)), F("PAIR.PNM", names({"A", "B"}))}, "PAIR.PNM", 0,
      {}, {"A.png", "B.png"});
  add("a shared names file goes with the data file there",
      {F("HI.PNG", new_ps_header(1) + picture_records(1, 572, 0)), F("hi.pnm", names({"ONE"}))}, "hi.pnm", 0, {},
      {"ONE.png"});
  add("a PMaster names file", {F("PM.SHP", picture_records(1, 577, 4)), F("PM.SDR", names({"P"}))}, "PM.SDR", 0, {},
      {"P.png"});
  // The names are compared as a whole set, so a second folder made from PAIR.PNM would fail the
  // case.
  add("a folder exports a library once, not again by its names file",
      {F("PAIR.POG", new_ps_header(2) + picture_records(2, 572, 0)), F("PAIR.PNM", names({"A", "B"}))}, "", 0, {},
      {"PAIR_POG/A.png", "PAIR_POG/B.png"});
  add("more pictures than the viewer shows",
      {F("HUGE.POG", new_ps_header(40000) + picture_records(2, 572, 0))}, "HUGE.POG", 1,
      {"HUGE.POG: holds 40000 pictures; the first 32767 are exported, as many as the viewer shows"},
      {"picture-1.png", "picture-2.png"});
  add("a folder of good and damaged files",
      {F("GOOD.DAT", picture_records(2, 572, 0)), F("GOOD.NAM", names({"X", "Y"})), F("BAD.SHP", "")}, "", 1,
      {"BAD.SHP: is empty"}, {"GOOD_DAT/X.png", "GOOD_DAT/Y.png"});
  add("a link in OUTDIR where a picture goes", {F("LINK.DAT", picture_records(2, 572, 0)), F("LINK.NAM", names({"LINKED", "FREE"}))},
      "LINK.DAT", 1, {"will not write over", "a link"}, {"FREE.png"});
  // The link's target lies beside OUTDIR, inside the snapshot, so writing through the link would
  // show up as a changed outside.txt.
  cases.back().before = [](const fs::path& out) {
    fs::create_directories(out);
    std::ofstream(out.parent_path() / "outside.txt") << "keep";
    fs::create_symlink(out.parent_path() / "outside.txt", out / "LINKED.png");
  };
  return cases;
}

TEST(HostileInputs, MessagesStatusAndNothingWrittenOutsideOutdir) {
  for (const HostileCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    TempFolder work("hostile");
    const fs::path in = work.path() / "in";
    const fs::path out = work.path() / "out";
    fs::create_directories(in);
    // Each stream is a temporary that closes at the end of its statement, so the bytes are on file
    // before the export starts.
    for (const auto& [name, bytes] : c.files) std::ofstream(in / name, std::ios::binary) << bytes;
    if (c.before) c.before(out);
    // Taken after `before` has run; otherwise the files it makes outside OUTDIR would count as
    // written by the export.
    const auto outside_before = tree_contents(work.path());
    const fs::path argument = c.argument.empty() ? in : in / c.argument;
    const CommandResult result = run_export({"-q", argument.string(), out.string()}, work.path());
    EXPECT_EQ(result.status, c.status) << result.err;
    for (const std::string& message : c.messages) EXPECT_NE(result.err.find(message), std::string::npos) << result.err;
    if (c.status == 0) {
      EXPECT_EQ(result.err, "");
    }

    // Outside OUTDIR everything is as it was (the inputs, and what a link in OUTDIR points to).
    auto outside_after = tree_contents(work.path());
    // The slash matters: a bare "out" prefix would also match outside.txt and hide a change to it.
    const auto in_outdir = [](const auto& entry) { return entry.first == "out" || entry.first.rfind("out/", 0) == 0; };
    std::erase_if(outside_after, in_outdir);
    auto expected_outside = outside_before;
    // OUTDIR is dropped from the earlier snapshot too, since `before` may already have created it.
    std::erase_if(expected_outside, in_outdir);
    EXPECT_EQ(outside_after, expected_outside);

    std::set<std::string> pngs;
    // A run that exports nothing may leave no OUTDIR, and the iterator would throw on a missing
    // folder; the set then stays empty.
    if (fs::exists(out)) {
      for (const fs::directory_entry& entry : fs::recursive_directory_iterator(out)) {
        // Links are skipped because the test itself planted LINKED.png; only real files count as
        // exported.
        if (entry.path().extension() == ".png" && !entry.is_symlink()) pngs.insert(fs::relative(entry.path(), out).string());
      }
    }
    if (c.png_count >= 0) {
      EXPECT_EQ(static_cast<int>(pngs.size()), c.png_count);
    } else if (c.png_count == -1) {
      EXPECT_EQ(pngs, c.written);
    }
  }
}

// Status 2 sets a wrong command line apart from the 1 given for bad input. The scales 0 and 17 are
// refused, one in each spelling of the option.
TEST(HostileInputs, WrongCommandLinesAreRefused) {
  TempFolder work("usage");
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {}, {"only-one"}, {"a", "b", "c"}, {"--scale", "0", "a", "b"}, {"--scale=17", "a", "b"}, {"--bogus", "a", "b"}}) {
    const CommandResult result = run_export(args, work.path());
    EXPECT_EQ(result.status, 2) << (args.empty() ? "" : args[0]);
    EXPECT_NE(result.err.find("usage: ps-export"), std::string::npos);
  }
  // Help that was asked for is a success and goes to standard output, not to the error output.
  const CommandResult help = run_export({"--help"}, work.path());
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--colours"), std::string::npos);
}

}  // namespace
}  // namespace ps_export_test
