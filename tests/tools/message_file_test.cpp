// The message-file reader that checks "sample.flg", on the cases the game's reading rules name.
#include <gtest/gtest.h>

#include <string>

#include "tools/messages/message_file.h"

namespace data_tools {
namespace {

// Feeds small message files, built in memory, to read_message_file and compares the messages and
// counts with expected ones. The table covers single rules, a longer file covers the size limit,
// and the last test sends messages through format_message_file and back through the reader.
// bytes_of copies a string by its length, so control bytes reach the reader unchanged.
std::vector<std::uint8_t> bytes_of(const std::string& text) { return {text.begin(), text.end()}; }

TEST(MessageFileReader, FollowsTheGameRules) {
  const std::string fifty(50, 'Q');
  struct Case {
    const char* what;
    std::string file;
    int count;
    std::vector<Message> messages;
  };
  // The Ctrl-Z literal is split in two because a hex escape takes in all hex digits after it, the
  // B included.
  const std::vector<Case> cases = {
      {"a star line ends the list", "A\r\nB\r\n*\r\nC\r\n", 2, {{"A", ""}, {"B", ""}}},
      {"lower case becomes capitals, the note stays", "man overboard/note\r\n", 1, {{"MAN OVERBOARD", "note"}}},
      {"an empty line gives the built-in message", "\r\nAB\r\n", 2, {{"WOMEN AND CHILDREN FIRST", ""}, {"AB", ""}}},
      {"a line starting with a slash too", "/only a note\r\n", 1, {{"WOMEN AND CHILDREN FIRST", ""}}},
      {"a 50-letter text keeps 45 and loses its note", fifty + "/note\r\n", 1, {{std::string(45, 'Q'), ""}}},
      {"a note keeps 69 characters", "A/" + std::string(80, 'n') + "\r\n", 1, {{"A", std::string(69, 'n')}}},
      {"a last line without a line end is no message", "A\r\nB", 1, {{"A", ""}}},
      {"a star inside a line ends the list there", "A\r\nB*C\r\nD\r\n", 1, {{"A", ""}}},
      {"Ctrl-Z ends the data", "A\r\n\x1A" "B\r\n", 1, {{"A", ""}}},
      {"a later slash belongs to the note", "EF/SOS/MAYDAY\r\n", 1, {{"EF", "SOS/MAYDAY"}}},
  };
  for (const Case& c : cases) {
    const ReadMessageFile file = read_message_file(bytes_of(c.file));
    EXPECT_EQ(file.message_count, c.count) << c.what;
    EXPECT_EQ(file.messages, c.messages) << c.what;
  }
}

TEST(MessageFileReader, KeepsOnlyTheFirst1500Bytes) {
  std::string file;
  while (file.size() < 1490) {
    file += "ABCDEFGH\n";
  }
  const std::size_t lines_inside = 1500 / 9;
  file += "ABCDEFGH\nABCDEFGH\nABCDEFGH\n";
  const ReadMessageFile read = read_message_file(bytes_of(file));
  EXPECT_EQ(read.data_bytes, kMessageFileMaxBytes);
  EXPECT_EQ(read.message_count, static_cast<int>(lines_inside));
}

TEST(MessageFileWriter, WritesDosLinesAndTheEndMark) {
  const std::vector<Message> messages = {{"AC", "I am abandoning my vessel."}, {"LAND HO!", ""}};
  const auto bytes = format_message_file(messages);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "AC/I am abandoning my vessel.\r\nLAND HO!\r\n*\r\n");
  // Equality also shows that the end mark does not come back as a third message.
  EXPECT_EQ(read_message_file(bytes).messages, messages);
}

}  // namespace
}  // namespace data_tools
