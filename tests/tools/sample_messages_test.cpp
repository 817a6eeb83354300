// The committed "sample.flg" read back by the game's message-file rules: DOS lines, size, counts,
// limits, and texts the Messages mode can show as flags.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/data_files.h"
#include "tools/messages/message_file.h"

namespace data_tools {
namespace {

// Checks the shipped message file as raw bytes, as lines and as single characters. The byte test
// does without the reader, the line test compares the reader's result with its own split of the
// same bytes, and the last test looks only at texts the reader returned. The fixture loads the
// file afresh for each test, so they can run in any order.
class CommittedSampleMessages : public ::testing::Test {
 protected:
  std::vector<std::uint8_t> bytes = testing::committed_file("sample.flg");
};

TEST_F(CommittedSampleMessages, IsADosTextFileThatFitsTheBuffer) {
  ASSERT_FALSE(bytes.empty());
  EXPECT_LE(bytes.size(), kMessageFileMaxBytes);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') {
      EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare LF at byte " << i;
    }
    if (bytes[i] == '\r') {
      EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "bare CR at byte " << i;
    }
    EXPECT_TRUE(bytes[i] == '\r' || bytes[i] == '\n' || (bytes[i] >= 32 && bytes[i] < 127)) << "byte " << i;
  }
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_TRUE(text.ends_with("\r\n*\r\n"));
  // find returns the first star, so a match with the one before the closing CR LF proves that no
  // earlier star would end the list.
  EXPECT_EQ(text.find('*'), text.size() - 3) << "only the end mark may hold a star";
}

TEST_F(CommittedSampleMessages, HoldsTwentyOrMoreMessagesWithinTheLimits) {
  const ReadMessageFile file = read_message_file(bytes);
  EXPECT_GE(file.message_count, 20);
  // One byte per line is left out of the count, and the end mark is a line too: 20 messages give
  // 21 bytes less than the file.
  EXPECT_EQ(file.data_bytes, bytes.size() - static_cast<std::size_t>(file.message_count + 1));
  // Split the lines independently of the reader, so that a cut text or note shows as a mismatch.
  const std::string text(bytes.begin(), bytes.end());
  std::size_t start = 0;
  for (int k = 0; k < file.message_count; ++k) {
    const std::size_t end = text.find("\r\n", start);
    ASSERT_NE(end, std::string::npos);
    const std::string line = text.substr(start, end - start);
    start = end + 2;
    const std::size_t slash = line.find('/');
    const std::string raw_text = line.substr(0, slash);
    // Without a slash, npos + 1 would wrap to 0 and the whole line would be taken for the note.
    const std::string raw_note = slash == std::string::npos ? "" : line.substr(slash + 1);
    const Message& message = file.messages[static_cast<std::size_t>(k)];
    EXPECT_LE(raw_text.size(), kMessageTextMaxChars) << line;
    EXPECT_LE(raw_note.size(), kMessageNoteMaxChars) << line;
    EXPECT_EQ(message.text, raw_text) << "the game would change or cut: " << line;
    EXPECT_EQ(message.note, raw_note) << "the game would cut: " << line;
    EXPECT_FALSE(raw_note.empty()) << "every sample message explains itself: " << line;
  }
}

TEST_F(CommittedSampleMessages, TextsHoldOnlyFlagLettersSpacesAndFilledInMarks) {
  constexpr std::string_view kMarks = " '.,-?!";
  for (const Message& message : read_message_file(bytes).messages) {
    // Stops the test before front() and back(), which are undefined on an empty string.
    ASSERT_FALSE(message.text.empty());
    EXPECT_TRUE(message.text.front() >= 'A' && message.text.front() <= 'Z')
        << message.text << ": the game fills in marks only after a typed letter";
    EXPECT_NE(message.text.back(), ' ') << message.text;
    // A line without text reads back as the built-in message, so a check for emptiness would not
    // show it.
    EXPECT_NE(message.text, kEmptyMessageText);
    for (const char c : message.text) {
      EXPECT_TRUE((c >= 'A' && c <= 'Z') || kMarks.find(c) != std::string_view::npos) << message.text;
    }
  }
}

}  // namespace
}  // namespace data_tools
