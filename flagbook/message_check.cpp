// The message-file check: the game's read and decoding of the file, and what each line loses.
#include "flagbook/message_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "game/modes/message_decoding.h"
#include "game/modes/message_files.h"
#include "game/modes/messages_mode.h"
#include "pc/kernel/open_files.h"

namespace flagbook {

namespace {

// The text-mode read keeps line feeds, so this byte alone marks where a line ends.
constexpr uint8_t line_feed = 10;
constexpr uint8_t carriage_return = 13;
constexpr uint8_t end_of_text = 0x1A;   // Ctrl-Z
// The first one ends the list wherever it stands, in the middle of a line or inside a note too.
constexpr uint8_t end_of_list = '*';
// Only the first one in a line parts text from note; a later one counts as a character of the
// note.
constexpr uint8_t note_mark = '/';
// Gaps fill a slot as flags do.
constexpr int slots_per_row = 9;

// The bytes the game's start-up and F2 load see: what the text-mode read leaves of the first
// 1500 bytes, and how the file goes on after them.
struct GameRead {
  std::vector<uint8_t> bytes;
  bool more_after = false;     // the file holds bytes the game never reads
  // Set only together with more_after, so a file of no bytes at all leaves both false.
  bool ended_by_ctrl_z = false;
};

// Fills `read` through the machine's own file layer, so that line ends and Ctrl-Z are treated as
// they are for the game. On failure `error` says why and `read` is not to be used.
bool read_as_the_game_does(const std::filesystem::path& path, GameRead& read, std::string& error) {
  // O_NONBLOCK keeps the open from hanging on a pipe that has no writer. It is taken off again
  // once the file has proved to be a regular one.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  // Asks about the open descriptor rather than the path, so the answer holds for the very file
  // that is read below.
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    error = "not a regular file";
    return false;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  pc::OpenFiles files;
  uint16_t handle = 0;
  if (files.add(fd, pc::DosAccess::read, handle, path, false) != pc::dos_error::none) {
    error = "no file handle left";
    return false;
  }
  // The buffer has to be at its full size before the read writes into it; afterwards it shrinks to
  // what the read returned.
  read.bytes.assign(message_buf_bytes, 0);
  uint16_t got = 0;
  if (files.read_text(handle, read.bytes.data(), message_buf_bytes, got) != pc::dos_error::none) {
    error = "Read error, sorry";
    return false;
  }
  read.bytes.resize(got);
  uint32_t position = 0;
  files.seek(handle, pc::DosSeek::from_current, 0, position);
  uint8_t next = 0;
  uint16_t raw = 0;
  // One more byte, read raw this time, tells whether the file goes on. A text-mode read would not
  // hand over a Ctrl-Z, and that is the byte to be recognised here.
  if (files.read(handle, &next, 1, raw) == pc::dos_error::none && raw == 1) {
    read.more_after = true;
    read.ended_by_ctrl_z = next == end_of_text;
  }
  files.close(handle);
  return true;
}

// Names a byte inside a problem line: A comes out in quotes, a carriage return as "byte 13".
std::string shown_char(uint8_t c) {
  if (c >= 32 && c < 127) return std::string("\"") + static_cast<char>(c) + "\"";
  char hex[16];
  std::snprintf(hex, sizeof hex, "byte %u", static_cast<unsigned>(c));
  return hex;
}

// The line's bytes, from `start` to its line feed (or the end of what was read).
struct Line {
  size_t start = 0;
  size_t end = 0;          // the line feed, or bytes.size()
  bool has_line_feed = false;
};

// A line feed at the very end opens no further line. "AB\nC" gives 0 to 2 with a line feed and 3
// to 4 without; "AB\n" gives one line; no bytes give no lines.
std::vector<Line> split_lines(const std::vector<uint8_t>& bytes) {
  std::vector<Line> lines;
  size_t start = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == line_feed) {
      lines.push_back(Line{start, i, true});
      start = i + 1;
    }
  }
  if (start < bytes.size()) lines.push_back(Line{start, bytes.size(), false});
  return lines;
}

// What the game loses or changes of one message line, judged on its bytes as read. False when
// the line has no text, so that the game shows its stand-in message.
bool check_message_line(const std::vector<uint8_t>& bytes, const Line& line, int number,
                        std::vector<Problem>& problems) {
  auto problem = [&](const std::string& what) { problems.push_back(Problem{number, what}); };
  size_t text_chars = 0;
  size_t at = line.start;
  bool stopped_by_nul = false;
  // Stops at the first "/", the first NUL or the line's end, whichever comes first, and leaves
  // `at` there. For "AB/CD" text_chars is 2 and `at` stands on the "/".
  for (; at < line.end && bytes[at] != note_mark; ++at) {
    if (bytes[at] == 0) {
      stopped_by_nul = true;
      break;
    }
    ++text_chars;
  }
  const bool has_note = at < line.end && bytes[at] == note_mark;
  // No text has three possible causes, and the wording picks the one that stopped the scan at
  // once.
  if (text_chars == 0) {
    problem(std::string(stopped_by_nul ? "starts with a NUL byte" : has_note ? "starts with \"/\"" : "is empty") +
            ": the game shows \"" + empty_line_message + "\" in its place");
    return false;
  }
  // A NUL beyond the length limit is not reported here, because the cut reported below already
  // comes before it.
  if (stopped_by_nul && text_chars <= static_cast<size_t>(message_text_max_chars)) {
    problem("a NUL byte after " + std::to_string(text_chars) + " characters ends the text; the rest of the line is lost");
  }
  // A text that is too long takes the note with it, so both losses go into one problem and the
  // note is not measured.
  if (text_chars > static_cast<size_t>(message_text_max_chars)) {
    problem("the text has " + std::to_string(text_chars) + " characters: only the first " +
            std::to_string(message_text_max_chars) + " are shown" + (has_note ? " and the note is lost" : ""));
  } else if (has_note && !stopped_by_nul) {
    size_t note_chars = 0;
    bool note_nul = false;
    // Counts on past a NUL to the end of the line, so a note can be reported both for its NUL and
    // for its length. Only the first NUL within the limit is named.
    for (size_t i = at + 1; i < line.end; ++i, ++note_chars) {
      if (bytes[i] == 0 && !note_nul && note_chars < static_cast<size_t>(message_note_max_chars)) {
        note_nul = true;
        problem("a NUL byte ends the note after " + std::to_string(note_chars) + " characters");
      }
    }
    if (note_chars > static_cast<size_t>(message_note_max_chars)) {
      problem("the note has " + std::to_string(note_chars) + " characters: it is cut after " +
              std::to_string(message_note_max_chars));
    }
  }
  // True promises at least one character of text, even when problems were added.
  return true;
}

// What the shown text asks of the player, character by character.
void check_shown_text(const std::vector<uint8_t>& bytes, const Line& line, const std::string& text, int number,
                      std::vector<Problem>& problems) {
  auto problem = [&](const std::string& what) { problems.push_back(Problem{number, what}); };
  // Compares the decoded text with the bytes it came from, position by position. This needs the
  // decoding to keep one character for each byte from the start of the line. The branches exclude
  // each other, so a character gets one problem at most.
  for (size_t i = 0; i < text.size(); ++i) {
    const auto written = bytes[line.start + i];
    const auto shown = static_cast<uint8_t>(text[i]);
    const std::string column = " (column " + std::to_string(i + 1) + ")";
    // Comes first so that a stray carriage return gets its own explanation instead of the general
    // one about missing flags.
    if (written == carriage_return) {
      // Lower-case letters are let through here, since reading them as capitals is no loss.
      problem("a carriage return without a line feed" + column + " stays in the text and has no flag");
    } else if (written != shown && !(written >= 'a' && written <= 'z')) {
      problem(shown_char(written) + column + " is read as " + shown_char(shown));
    } else if (flag_letter_of(text[i]) == 0 && shown != ' ' && !is_filled_mark(text[i])) {
      problem(shown_char(shown) + column + " has no flag: the game writes it in for the player");
    }
  }
  // An empty text borrows a letter as its first character, so nothing is reported for it.
  const char first = text.empty() ? 'A' : text[0];
  if (first == ' ' || is_filled_mark(first)) {
    problem("starts with " + shown_char(static_cast<uint8_t>(first)) +
            ", which the player must type before the first flag (spaces and marks are written in only after a right letter)");
  }
}

// Text for the terminal: printable ASCII as it is, any other byte as \xNN.
std::string printable(const std::string& s) {
  std::string out;
  for (const char ch : s) {
    // Where char is signed, bytes from 128 up would be negative; the cast makes the range test and
    // the hex digits come out right.
    const auto c = static_cast<uint8_t>(ch);
    if (c >= 32 && c < 127) {
      out += ch;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned>(c));
      out += hex;
    }
  }
  return out;
}

// A space becomes "_" and takes a slot; other characters without a flag are skipped and take none.
// "HELLO WORLD" gives "HELLO_WOR" and "LD".
std::vector<std::string> flag_rows(const std::string& text) {
  std::vector<std::string> rows;
  std::string row;
  int slots = 0;
  for (const char c : text) {
    const char letter = flag_letter_of(c);
    if (letter == 0 && c != ' ') continue;
    row += letter != 0 ? letter : '_';
    if (++slots % slots_per_row == 0) {
      rows.push_back(row);
      row.clear();
    }
  }
  // A text that fills its last row exactly has already stored it, and no empty row follows.
  if (!row.empty()) rows.push_back(row);
  return rows;
}

}  // namespace

MessageCheck check_message_file(const std::filesystem::path& path) {
  MessageCheck check;
  GameRead read;
  std::string error;
  if (!read_as_the_game_does(path, read, error)) {
    check.problems.push_back(Problem{0, "the game cannot open it (\"Open error, sorry\"): " + error});
    return check;
  }
  check.opened = true;
  // Only these two spellings pass; "Flg" is reported. The check goes on all the same, as the
  // contents can still be judged.
  if (path.extension() != ".flg" && path.extension() != ".FLG") {
    check.problems.push_back(Problem{0, "the game lists only .flg files on F2"});
  }
  const std::vector<uint8_t>& bytes = read.bytes;
  // Returning here also guarantees at least one line below, which lines.back() relies on.
  if (bytes.empty()) {
    check.problems.push_back(Problem{0, read.ended_by_ctrl_z ? "it starts with Ctrl-Z: the game says \"Empty file, sorry\""
                                                             : "it is empty: the game says \"Empty file, sorry\""});
    return check;
  }
  const auto size = static_cast<uint16_t>(bytes.size());
  const int16_t count = count_messages(bytes.data(), size);
  const std::vector<Line> lines = split_lines(bytes);
  // Staying at bytes.size() means that no "*" was found.
  size_t list_end = bytes.size();
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == end_of_list) {
      list_end = i;
      break;
    }
  }

  std::array<char, message_line_bytes> text{};
  std::array<char, message_line_bytes> note{};
  // Message k is taken to be line k, so `count` must not exceed the number of lines.
  for (int16_t k = 0; k < count; ++k) {
    const Line& line = lines[static_cast<size_t>(k)];
    const int number = k + 1;
    decode_message(bytes.data(), size, k, text, note);
    // The strings copy up to the first zero, which frees both buffers for the next message.
    ShownMessage shown{number, text.data(), note.data(), {}};
    shown.flag_rows = flag_rows(shown.text);
    check.messages.push_back(shown);
    // A line without text is skipped, because what the game then shows is not what the line holds.
    if (check_message_line(bytes, line, number, check.problems)) {
      check_shown_text(bytes, line, shown.text, number, check.problems);
    }
  }

  // Where the list ends, and what is lost there.
  const size_t after_messages = static_cast<size_t>(count);
  if (after_messages < lines.size()) {
    const Line& line = lines[after_messages];
    const int number = count + 1;
    const bool star_here = list_end < bytes.size() && list_end >= line.start && list_end <= line.end;
    // A "*" at the start of its line is the ordinary end of a list and no problem.
    if (star_here && list_end > line.start) {
      check.problems.push_back(Problem{number, "the \"*\" in column " + std::to_string(list_end - line.start + 1) +
                                                   " ends the list, so this line is no message"});
    } else if (!star_here && !line.has_line_feed && !read.more_after) {
      check.problems.push_back(Problem{number, "has no line end, so the game does not count it as a message"});
    }
  }
  if (read.more_after) {
    // If the last line read is complete, the reading stopped at the start of the next one: three
    // complete lines give number 4.
    const int number = static_cast<int>(lines.size()) + (lines.back().has_line_feed ? 1 : 0);
    // Once a "*" has ended the list, whatever goes unread after it is no loss.
    const bool before_list_end = list_end == bytes.size();
    if (read.ended_by_ctrl_z && before_list_end) {
      check.problems.push_back(Problem{number, "a Ctrl-Z ends the file for the game: nothing after it is read"});
    } else if (!read.ended_by_ctrl_z && before_list_end) {
      check.problems.push_back(Problem{number, "the game reads only the first " + std::to_string(message_buf_bytes) +
                                                   " bytes: this line is cut there and no line after it is read"});
    }
  }
  if (count == 0) {
    check.problems.push_back(Problem{0, "it holds no message (no line ends with a line feed before any \"*\")"});
  }
  return check;
}

std::string check_report(const std::filesystem::path& path, const MessageCheck& check) {
  std::string out = path.string() + ": ";
  if (!check.opened) {
    out += "cannot be loaded\n";
  } else {
    out += std::to_string(check.messages.size()) + (check.messages.size() == 1 ? " message" : " messages") + "\n";
  }
  for (const ShownMessage& m : check.messages) {
    out += "line " + std::to_string(m.line) + ": " + printable(m.text) + "\n";
    // Only the first row gets the label; the others are indented by the same nine columns so the
    // flags line up.
    for (size_t r = 0; r < m.flag_rows.size(); ++r) {
      out += std::string(r == 0 ? "  flags: " : "         ") + m.flag_rows[r] + "\n";
    }
    if (!m.note.empty()) out += "  note:  " + printable(m.note) + "\n";
  }
  if (check.problems.empty()) {
    out += "no problems: the game reads every line as written\n";
  } else {
    out += std::to_string(check.problems.size()) + (check.problems.size() == 1 ? " problem:\n" : " problems:\n");
    for (const Problem& p : check.problems) {
      out += (p.line > 0 ? "line " + std::to_string(p.line) + ": " : std::string("file: ")) + p.what + "\n";
    }
  }
  return out;
}

}  // namespace flagbook
