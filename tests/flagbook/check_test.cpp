// flagbook check on the shipped sample (every line read as written, status 0) and on hostile
// message files: the cases of the message-file fuzz corpus and one file for each way the game
// rejects, cuts or misreads a line, each problem named by its line number, status 1.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/run_command.h"

namespace flagbook_test {
namespace {

namespace fs = std::filesystem;

// The argument goes into the shell line as it stands, so callers quote any path that may hold a
// space. The bare names in the case table work because run_in first changes into the folder.
Outcome check(const TempFolder& folder, const std::string& files) {
  return run_in(folder.path(), "'" + flagbook_program().string() + "' check " + files);
}

TEST(Check, TheSampleIsReadAsWritten) {
  TempFolder folder("flagbook_check_sample");
  const Outcome o = check(folder, "'" + (fs::path(SUITE_SOURCE_DIR) / "game/data/sample.flg").string() + "'");
  EXPECT_EQ(o.status, 0) << o.out << o.err;
  // With the colon, space and line end around it the count must match exactly: ": 130 messages"
  // would not contain this text.
  EXPECT_NE(o.out.find(": 30 messages\n"), std::string::npos) << o.out;
  // The flags are printed nine places to a row, with "_" for a space: "ENGAGE THE ENEMY M" fills
  // ENGAGE_TH and then E_ENEMY_M, the second row indented to stand under the first.
  EXPECT_NE(o.out.find("line 1: ENGAGE THE ENEMY MORE CLOSELY\n  flags: ENGAGE_TH\n         E_ENEMY_M\n"),
            std::string::npos)
      << o.out;
  EXPECT_NE(o.out.find("  note:  Flag signal kept flying at Trafalgar, 1805.\n"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("no problems"), std::string::npos);
}

TEST(Check, EachProblemIsNamedByItsLine) {
  struct Case {
    const char* name;
    // A std::string keeps its own length, so a case can hold a NUL byte. The nul.flg case passes
    // the length 6 for that reason; built from the bare literal it would stop after "AB".
    std::string bytes;
    std::vector<std::string> reported;   // each must be in the report
    int status;
  };
  // One character more than the 45 that are shown, the smallest text that is too long.
  const std::string forty_six(46, 'A');
  const std::string long_file = [] {
    std::string s;
    for (int i = 0; i < 200; ++i) s += "ABCDEFGHI\n";   // 2000 bytes: line 151 is cut at byte 1500
    return s;
  }();
  // The literals "\x1a" "A\n" and "\x1a" "C\n" are split because a hex escape takes in every hex
  // digit that follows, and A and C are hex digits. A "*" in column 1 ends the list without a
  // complaint, as in clean.flg, while star.flg has it in column 2 and is reported. Columns count
  // from 1: in "ROOM 101" the first digit is column 6.
  const Case cases[] = {
      {"clean.flg", "SOS, HELP!/a note\r\nMAN OVERBOARD\r\n*\r\nanything at all\r\n", {": 2 messages", "line 1: SOS, HELP!",
                                                                                       "no problems"}, 0},
      {"lower.flg", "man overboard/note\n", {"line 1: MAN OVERBOARD", "no problems"}, 0},
      {"empty.flg", "", {"file: it is empty: the game says \"Empty file, sorry\""}, 1},
      {"ctrlz.flg", "\x1a" "A\n", {"file: it starts with Ctrl-Z"}, 1},
      {"blank.flg", "A\n\n/only a note\nB\n", {"line 2: is empty: the game shows \"WOMEN AND CHILDREN FIRST\"",
                                               "line 3: starts with \"/\""}, 1},
      {"long.flg", forty_six + "/lost\n", {"line 1: the text has 46 characters: only the first 45 are shown and the note is lost"}, 1},
      {"note.flg", "A/" + std::string(70, 'n') + "\n", {"line 1: the note has 70 characters: it is cut after 69"}, 1},
      {"nul.flg", std::string("AB\0CD\n", 6), {"line 1: a NUL byte after 2 characters ends the text"}, 1},
      {"star.flg", "A\nB*C\nD\n", {": 1 message", "line 2: the \"*\" in column 2 ends the list, so this line is no message"}, 1},
      {"noend.flg", "A\nB", {"line 2: has no line end"}, 1},
      {"nothing.flg", "ABC", {": 0 messages", "line 1: has no line end", "file: it holds no message"}, 1},
      {"digits.flg", "ROOM 101\n", {"line 1: \"1\" (column 6) has no flag: the game writes it in for the player"}, 1},
      {"brace.flg", "A{B\n", {"line 1: \"{\" (column 2) is read as \"[\""}, 1},
      {"high.flg", "A\xe9\n", {"line 1: byte 233 (column 2) has no flag"}, 1},
      {"lonecr.flg", "A\rB\n", {"line 1: a carriage return without a line feed (column 2)"}, 1},
      {"space.flg", " SOS\n", {"line 1: starts with \" \", which the player must type"}, 1},
      {"limit.flg", long_file, {": 150 messages", "line 151: the game reads only the first 1500 bytes"}, 1},
      {"cut.flg", "A\nB\n\x1a" "C\n", {": 2 messages", "line 3: a Ctrl-Z ends the file for the game"}, 1},
      {"notes.txt", "A\n", {"file: the game lists only .flg files on F2"}, 1},
  };
  TempFolder folder("flagbook_check_cases");
  for (const Case& c : cases) {
    // Binary mode writes the bytes unchanged. The stream is a temporary that closes at the end of
    // this statement, so the file is complete before the check runs.
    std::ofstream(folder.path() / c.name, std::ios::binary) << c.bytes;
    const Outcome o = check(folder, c.name);
    EXPECT_EQ(o.status, c.status) << c.name << "\n" << o.out << o.err;
    // The report may say more than the listed texts; a case fails only when one of them is absent.
    for (const std::string& r : c.reported) EXPECT_NE(o.out.find(r), std::string::npos) << c.name << ": " << r << "\n" << o.out;
  }
}

TEST(Check, TheFuzzCorpusAndWhatIsNoFile) {
  TempFolder folder("flagbook_check_corpus");
  const fs::path corpus = fs::path(SUITE_SOURCE_DIR) / "fuzz/corpus/message_file";
  // No status here, unlike the table above: every one of these files must give 1.
  struct Case {
    std::string file;
    std::vector<std::string> reported;
  };
  // The last two cases need no corpus file: missing.flg is never created in the fresh folder, and
  // the folder itself is passed where a file is expected.
  const Case cases[] = {
      {(corpus / "bytes.flg").string(), {"line 1: \"[\" (column 7) is read as \";\"", "line 1: byte 127 (column 17) is read as \"_\"",
                                         "line 3: a Ctrl-Z ends the file"}},
      {(corpus / "lines.flg").string(), {"line 3: starts with \"/\"", "line 4: is empty"}},
      {(corpus / "long.flg").string(), {"line 1: the note has 76 characters", "line 2: has no line end"}},
      {(folder.path() / "missing.flg").string(), {"file: the game cannot open it (\"Open error, sorry\")"}},
      {folder.path().string(), {"file: the game cannot open it (\"Open error, sorry\"): not a regular file"}},
  };
  for (const Case& c : cases) {
    const Outcome o = check(folder, "'" + c.file + "'");
    EXPECT_EQ(o.status, 1) << c.file << "\n" << o.out << o.err;
    for (const std::string& r : c.reported) EXPECT_NE(o.out.find(r), std::string::npos) << c.file << ": " << r << "\n" << o.out;
  }
  // Several files at once: status 1 when any has a problem, every report printed.
  const Outcome both = check(folder, "'" + (fs::path(SUITE_SOURCE_DIR) / "game/data/sample.flg").string() + "' '" +
                                         (corpus / "lines.flg").string() + "'");
  // The clean sample comes first and lines.flg second, so a good report must not hide the problem
  // found in the other file.
  EXPECT_EQ(both.status, 1);
  EXPECT_NE(both.out.find("no problems"), std::string::npos);
  EXPECT_NE(both.out.find("line 4: is empty"), std::string::npos);
}

}  // namespace
}  // namespace flagbook_test
