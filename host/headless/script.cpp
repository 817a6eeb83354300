// Parsing of the headless host's input script.
#include "host/headless/script.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "host/common/utf8.h"
#include "pc/keyboard.h"
#include "pc/mouse_driver.h"

namespace host::headless {

namespace {

// Turns the script into commands line by line and stops at the first bad line, so the caller gets
// either the whole list or an error with its line number. The command word is matched in any case;
// then the line is either kept as text or split into words and checked for number and range. Key
// names are looked up only to refuse unknown ones, and stay as words for the host to look up again
// when the command runs.
std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A whole decimal number from min to max.
bool to_int(const std::string& s, int64_t min, int64_t max, int64_t& out) {
  // Without this test an empty word would pass as 0, since strtoll stops at once on the
  // terminator.
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(s.c_str(), &end, 10);
  // Text left over refuses "12a", and ERANGE refuses numbers too large for the type. `out` is
  // written only on success.
  if (*end != '\0' || errno == ERANGE || v < min || v > max) return false;
  out = v;
  return true;
}

// A pointer position in the mouse driver's coordinates.
bool to_position(const std::string& x_word, const std::string& y_word, int& x, int& y) {
  int64_t x64 = 0, y64 = 0;
  // Both words are checked before either coordinate is stored, so a failure leaves x and y as they
  // were.
  if (!to_int(x_word, 0, pc::MouseDriver::max_x, x64) || !to_int(y_word, 0, pc::MouseDriver::max_y, y64)) return false;
  x = static_cast<int>(x64);
  y = static_cast<int>(y64);
  return true;
}

const std::string position_range =
    " (X 0 to " + std::to_string(pc::MouseDriver::max_x) + ", Y 0 to " + std::to_string(pc::MouseDriver::max_y) + ")";

bool button_code(const std::string& word, int64_t& out) {
  std::string w = lower(word);
  if (w == "left") out = 1;
  else if (w == "right") out = 2;
  else return false;
  return true;
}

// A byte no script line may hold: a control character other than the tab (a NUL, a carriage
// return inside the line, an escape) would reach a key name, a mark in the trace or a file name.
bool control_byte(unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7F; }

std::string hex_byte(unsigned char c) {
  static const char digits[] = "0123456789ABCDEF";
  return std::string("0x") + digits[c >> 4] + digits[c & 15];
}

// The UTF-8 character that begins at `at`, whole (a lone byte when it is not one).
std::string character_at(const std::string& text, size_t at) {
  const std::optional<Utf8Sequence> sequence = utf8_sequence_at(text, at);
  return text.substr(at, sequence ? sequence->length : 1);
}

// A character as a message shows it: itself, or its code when it would not be seen.
std::string shown_character(const std::string& character) {
  const unsigned char first = static_cast<unsigned char>(character[0]);
  if (character.size() == 1 && (first < 0x21 || first >= 0x7F)) return "byte " + hex_byte(first);
  return "'" + character + "'";
}

// A word as a message shows it: bytes that would not be seen (those of no UTF-8 character) as codes.
std::string shown_word(const std::string& word) {
  std::string shown;
  for (size_t at = 0; at < word.size();) {
    const std::string character = character_at(word, at);
    const unsigned char first = static_cast<unsigned char>(character[0]);
    shown += character.size() == 1 && first >= 0x80 ? "<" + hex_byte(first) + ">" : character;
    at += character.size();
  }
  return shown;
}

const std::string byte_order_mark = "\xEF\xBB\xBF";

// The rest of the line after the command word, with the one separating space removed.
std::string rest_of_line(const std::string& line, size_t command_end) {
  // This covers npos as well, when the line is the command word alone. Only one separator goes:
  // "type" followed by two spaces and "hi" types a space, then "hi".
  if (command_end >= line.size()) return {};
  return line.substr(command_end + 1);
}

}  // namespace

std::optional<std::vector<Command>> parse_script(const std::string& script, std::string& error) {
  std::vector<Command> commands;
  std::string raw;
  int line_number = 0;
  for (size_t at = 0; at < script.size();) {
    size_t end = script.find('\n', at);
    if (end == std::string::npos) end = script.size();
    raw = script.substr(at, end - at);
    at = end + 1;
    ++line_number;
    // A byte-order mark, which some editors put at the start of a UTF-8 file, is not a command.
    if (line_number == 1 && raw.rfind(byte_order_mark, 0) == 0) raw.erase(0, byte_order_mark.size());
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    for (char ch : raw) {
      if (control_byte(static_cast<unsigned char>(ch))) {
        error = "line " + std::to_string(line_number) + ": holds control character " +
                hex_byte(static_cast<unsigned char>(ch)) + (ch == '\r' ? " (a carriage return inside the line)" : "");
        return std::nullopt;
      }
    }
    size_t start = raw.find_first_not_of(" \t");
    if (start == std::string::npos) continue;
    std::string line = raw.substr(start);
    size_t command_end = line.find_first_of(" \t");
    std::string word = lower(line.substr(0, command_end));
    if (word.empty() || word[0] == '#') continue;
    // `type` and `mark` take the rest of the line as it stands, '#' included.
    Command c{CommandKind::key, line_number, {}, {}, 0, 0, 0, false};
    auto fail = [&](const std::string& what) {
      error = "line " + std::to_string(line_number) + ": " + what;
      return std::nullopt;
    };
    if (word == "type" || word == "mark" || word == "snap") {
      c.kind = word == "type" ? CommandKind::type : word == "mark" ? CommandKind::mark : CommandKind::snap;
      c.text = rest_of_line(line, command_end);
      if (c.kind == CommandKind::snap) {
        size_t hash = c.text.find('#');
        if (hash != std::string::npos) c.text.erase(hash);
        while (!c.text.empty() && std::isspace(static_cast<unsigned char>(c.text.back()))) c.text.pop_back();
        if (c.text.empty() || c.text.find_first_of("/\\") != std::string::npos || c.text[0] == '.') {
          return fail("snap needs a plain file name");
        }
        if (c.text.size() > max_snap_name_bytes) {
          return fail("snap name longer than " + std::to_string(max_snap_name_bytes) + " bytes");
        }
      }
      if (c.kind == CommandKind::type) {
        for (size_t index = 0; index < c.text.size(); ++index) {
          if (!pc::key_from_char(c.text[index])) {
            return fail("type cannot type " + shown_character(character_at(c.text, index)) +
                        " (only the characters of the keyboard's keys)");
          }
        }
      }
      commands.push_back(c);
      continue;
    }
    // Other commands: words up to a comment.
    std::string body = command_end == std::string::npos ? std::string{} : line.substr(command_end);
    std::vector<std::string> words;
    std::vector<std::string> all;
    for (size_t i = 0; i < body.size();) {
      size_t b = body.find_first_not_of(" \t\v\f\r", i);
      if (b == std::string::npos) break;
      size_t e = body.find_first_of(" \t\v\f\r", b);
      if (e == std::string::npos) e = body.size();
      all.push_back(body.substr(b, e - b));
      i = e;
    }
    for (size_t i = 0; i < all.size(); ++i) {
      // A word that begins with '#' starts a comment; only a lone '#' at the end of a key
      // command is the '#' key itself.
      bool hash_key = all[i] == "#" && i + 1 == all.size() && word == "key";
      if (all[i][0] == '#' && !hash_key) break;
      words.push_back(all[i]);
    }
    c.words = words;
    if (word == "key") {
      if (words.empty()) return fail("key needs key names");
      for (const std::string& name : words) {
        if (!pc::key_from_name(name, 0)) return fail("unknown key " + shown_word(name));
      }
      c.kind = CommandKind::key;
    } else if (word == "hold" || word == "release") {
      if (words.size() != 1) return fail(word + " needs one name");
      int64_t b = 0;
      if (word == "release" && button_code(words[0], b)) {
        c.kind = CommandKind::unpress;
        c.value = b;
      } else {
        if (!pc::key_from_name(words[0], 0)) return fail("unknown key " + shown_word(words[0]));
        c.kind = word == "hold" ? CommandKind::hold : CommandKind::release;
      }
    } else if (word == "numlock") {
      if (words.size() != 1 || (lower(words[0]) != "on" && lower(words[0]) != "off")) return fail("numlock on|off");
      c.kind = CommandKind::numlock;
      c.value = lower(words[0]) == "on" ? 1 : 0;
    } else if (word == "wait") {
      if (words.size() != 1 || !to_int(words[0], 0, max_wait_ms, c.value)) {
        return fail("wait needs milliseconds from 0 to " + std::to_string(max_wait_ms));
      }
      c.kind = CommandKind::wait;
    } else if (word == "mouse") {
      if (words.size() != 2 || !to_position(words[0], words[1], c.x, c.y)) return fail("mouse needs X Y" + position_range);
      c.kind = CommandKind::mouse;
    } else if (word == "move") {
      constexpr int64_t most = pc::MouseDriver::max_move_mickeys;
      int64_t dx = 0, dy = 0;
      if (words.size() != 2 || !to_int(words[0], -most, most, dx) || !to_int(words[1], -most, most, dy)) {
        return fail("move needs DX DY in mickeys from " + std::to_string(-most) + " to " + std::to_string(most));
      }
      c.kind = CommandKind::move;
      c.x = static_cast<int>(dx);
      c.y = static_cast<int>(dy);
    } else if (word == "press") {
      if (words.size() != 1 || !button_code(words[0], c.value)) return fail("press left|right");
      c.kind = CommandKind::press;
    } else if (word == "click") {
      if ((words.size() != 1 && words.size() != 3) || !button_code(words[0], c.value)) {
        return fail("click left|right [X Y]");
      }
      c.kind = CommandKind::click;
      if (words.size() == 3) {
        if (!to_position(words[1], words[2], c.x, c.y)) return fail("click position needs X Y" + position_range);
        c.has_position = true;
      }
    } else {
      return fail("unknown command " + shown_word(word));
    }
    commands.push_back(c);
  }
  return commands;
}

}  // namespace host::headless
