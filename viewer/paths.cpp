// Expanding DOS paths into the browser's form: drive, absolute, upper case, ending in "\".
#include "viewer/paths.h"

#include "services/dos.h"

namespace {

constexpr char Separator = '\\';
constexpr char DriveColon = ':';
constexpr uint8_t CurrentDirBytes = 64;

char UpperCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Adds one path part to an expanded path that ends in "\": "." changes nothing, ".." takes
// the last part away (not the root), any other part is added with a "\" after it.
void AddPart(Text& path, const Text& part) {
  if (part.length == 0) return;
  if (part.length == 1 && part.chars[0] == '.') return;
  if (part.length == 2 && part.chars[0] == '.' && part.chars[1] == '.') {
    constexpr uint8_t RootLength = 3;  // "C:\"
    if (path.length <= RootLength) return;
    --path.length;  // the "\" after the last part
    while (path.length > RootLength && path.chars[path.length - 1] != Separator) --path.length;
    return;
  }
  for (uint8_t i = 0; i < part.length; ++i) AppendChar(path, UpperCase(part.chars[i]));
  AppendChar(path, Separator);
}

// Adds every part of `parts` (separated by "\") from position `from` on.
void AddParts(Text& path, const char* parts, uint8_t length, uint8_t from) {
  Text part;
  for (uint8_t i = from; i < length; ++i) {
    if (parts[i] == Separator) {
      AddPart(path, part);
      part = Text{};
    } else {
      AppendChar(part, parts[i]);
    }
  }
  AddPart(path, part);
}

}  // namespace

DosPath DosPathOf(const Text& text) {
  DosPath path;
  for (uint8_t i = 0; i < text.length && i < DosPathBytes - 1; ++i) path.chars[i] = text.chars[i];
  return path;
}

bool ExpandPath(const Text& path, Text& expanded, uint8_t max_length) {
  uint8_t drive = pc::dos_get_drive();
  uint8_t rest = 0;
  if (path.length >= 2 && path.chars[1] == DriveColon) {
    drive = static_cast<uint8_t>(UpperCase(path.chars[0]) - 'A');
    rest = 2;
  }
  if (drive >= 26) return false;
  Text result;
  AppendChar(result, static_cast<char>('A' + drive));
  AppendChar(result, DriveColon);
  AppendChar(result, Separator);
  if (rest >= path.length || path.chars[rest] != Separator) {
    char current[CurrentDirBytes] = {};
    if (pc::dos_get_current_dir(static_cast<uint8_t>(drive + 1), current) != pc::dos_error::none) return false;
    uint8_t length = 0;
    while (length < CurrentDirBytes && current[length] != 0) ++length;
    AddParts(result, current, length, 0);
  }
  AddParts(result, path.chars, path.length, rest);
  if (result.length > max_length) return false;
  expanded = result;
  return true;
}

Text CurrentDirectoryPath(uint8_t max_length) {
  Text here;
  AppendChar(here, static_cast<char>('A' + pc::dos_get_drive()));
  AppendChar(here, DriveColon);
  Text expanded;
  if (ExpandPath(here, expanded, max_length)) return expanded;
  AppendChar(here, Separator);
  return here;
}
