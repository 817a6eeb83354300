// Parsing of the headless host's input scripts: every command, comments, and refused lines.
#include <gtest/gtest.h>

#include "host/headless/script.h"

namespace host::headless {
namespace {

TEST(Script, ParsesEveryCommand) {
  std::string error;
  auto commands = parse_script(
      "# a comment\n"
      "KEY a A f1 kp+ +  # trailing comment\n"
      "type Hello, world  # not a comment\n"
      "hold shift\nrelease Shift\nnumlock on\nwait 250\n"
      "mouse 10 20\nmove -3 4\npress left\nrelease right\nclick right 300 150\nclick left\n"
      "snap title\nmark  two spaces\nkey #\n",
      error);
  ASSERT_TRUE(commands.has_value()) << error;
  ASSERT_EQ(commands->size(), 15u);
  const auto& c = *commands;
  EXPECT_EQ(c[0].kind, CommandKind::key);
  EXPECT_EQ(c[0].words, (std::vector<std::string>{"a", "A", "f1", "kp+", "+"}));
  EXPECT_EQ(c[1].kind, CommandKind::type);
  EXPECT_EQ(c[1].text, "Hello, world  # not a comment");
  EXPECT_EQ(c[2].kind, CommandKind::hold);
  EXPECT_EQ(c[3].kind, CommandKind::release);
  EXPECT_EQ(c[4].value, 1);
  EXPECT_EQ(c[5].value, 250);
  EXPECT_EQ(c[6].x, 10);
  EXPECT_EQ(c[6].y, 20);
  EXPECT_EQ(c[7].kind, CommandKind::move);
  EXPECT_EQ(c[7].x, -3);
  EXPECT_EQ(c[8].kind, CommandKind::press);
  EXPECT_EQ(c[8].value, 1);
  EXPECT_EQ(c[9].kind, CommandKind::unpress);
  EXPECT_EQ(c[9].value, 2);
  EXPECT_TRUE(c[10].has_position);
  EXPECT_EQ(c[10].x, 300);
  EXPECT_FALSE(c[11].has_position);
  EXPECT_EQ(c[12].text, "title");
  EXPECT_EQ(c[13].text, " two spaces");
  EXPECT_EQ(c[14].words, std::vector<std::string>{"#"});
}

TEST(Script, RefusesBadLinesWithTheirNumber) {
  // Some numbers are picked to wrap. 18446744073709552 ms times 1000 exceeds 64 bits and would
  // come out as 384 us; 4294967296 is 2^32, which cut to 32 bits would pass as a valid 0.
  const char* bad[] = {"jump 3", "key", "key nosuchkey", "wait", "wait -5", "wait 1x", "mouse 1",
                       "click middle", "numlock maybe", "snap ../escape", "snap", "press",
                       // numbers outside their ranges
                       "wait 18446744073709552", "wait 86400001", "wait 99999999999999999999",
                       "move 300000000 0", "move 0 -32768", "move 32768 0", "mouse 640 0", "mouse 0 200",
                       "mouse -1 0", "mouse 4294967296 0", "click left 0 200", "click right -1 5"};
  for (const char* line : bad) {
    std::string error;
    auto commands = parse_script(std::string("wait 1\n") + line + "\n", error);
    EXPECT_FALSE(commands.has_value()) << line;
    // rfind with position 0 matches only at the very start, so this asks whether the message
    // begins with the line number.
    EXPECT_EQ(error.rfind("line 2:", 0), 0u) << line << " -> " << error;
  }
}

TEST(Script, AcceptsTheEndsOfEachRange) {
  std::string error;
  // The longest wait is 86400000 ms, 24 hours; moves are limited evenly to 32767 either way, and
  // the pointer to a 640 by 200 screen.
  auto commands = parse_script("wait 86400000\nwait 0\nmove -32767 32767\nmouse 639 199\nmouse 0 0\nclick left 639 199\n", error);
  ASSERT_TRUE(commands.has_value()) << error;
  EXPECT_EQ((*commands)[0].value, 86'400'000);
  EXPECT_EQ((*commands)[2].x, -32767);
  EXPECT_EQ((*commands)[3].y, 199);
}

// Lines a user wrote by mistake are refused with a message that says what is in the line, before
// the program starts: bytes that do not show are named by their code.
TEST(Script, SaysPlainlyWhatIsWrongWithALine) {
  struct Case {
    // A std::string rather than a const char*, because the first case holds a zero byte that its
    // explicit length of 8 keeps in the line.
    std::string line;
    const char* message;
  };
  const Case cases[] = {
      {std::string("key esc\0", 8), "line 2: holds control character 0x00"},
      {"mark one\rtwo", "line 2: holds control character 0x0D (a carriage return inside the line)"},
      {"type caf\xC3\xA9", "line 2: type cannot type '\xC3\xA9' (only the characters of the keyboard's keys)"},
      {"type a\x7F", "line 2: holds control character 0x7F"},
      {"k\xE9y a", "line 2: unknown command k<0xE9>y"},
      {"key \xFF", "line 2: unknown key <0xFF>"},
      {"snap " + std::string(max_snap_name_bytes + 1, 'n'), "line 2: snap name longer than 200 bytes"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parse_script("wait 1\n" + c.line + "\n", error).has_value()) << c.message;
    // The whole message is compared, so any change of wording in the parser has to be made here as
    // well.
    EXPECT_EQ(error, c.message);
  }
}

TEST(Script, PassesOverAByteOrderMarkAtTheStart) {
  std::string error;
  // The carriage return before the newline is accepted as part of the line ending, unlike one
  // inside a line. The snap name has exactly the greatest length allowed, one byte less than the
  // name refused above.
  auto commands = parse_script("\xEF\xBB\xBFwait 5\r\nsnap " + std::string(max_snap_name_bytes, 'n') + "\n", error);
  ASSERT_TRUE(commands.has_value()) << error;
  EXPECT_EQ((*commands)[0].kind, CommandKind::wait);
  EXPECT_EQ((*commands)[0].value, 5);
  // Only at the start of the script.
  EXPECT_FALSE(parse_script("wait 5\n\xEF\xBB\xBFwait 5\n", error).has_value());
}

}  // namespace
}  // namespace host::headless
