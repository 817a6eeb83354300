// Checking a message file for the Messages mode: the file read as the game reads it (the
// machine's text-mode read of its first 1500 bytes) and each message picked apart by the game's
// own decoding, then every line the game would reject, cut or misread named by its line number.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace flagbook {

// One message as the Messages mode shows it.
struct ShownMessage {
  int line = 0;          // in the file, from 1
  std::string text;      // the text as the flags and the typed line show it
  std::string note;      // the note of the note box
  std::vector<std::string> flag_rows;  // the flags in rows of nine: a letter, or "_" for an empty cell
};

struct Problem {
  int line = 0;          // in the file, from 1; 0 for the file as a whole
  std::string what;
};

struct MessageCheck {
  bool opened = false;   // false: the game's "Open error, sorry"; `problems` says why
  std::vector<ShownMessage> messages;
  std::vector<Problem> problems;
};

MessageCheck check_message_file(const std::filesystem::path& path);

// The report flagbook check prints: each message, then each problem as "line N: ...".
std::string check_report(const std::filesystem::path& path, const MessageCheck& check);

}  // namespace flagbook
