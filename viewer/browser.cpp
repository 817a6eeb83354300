// The file browser's data and the name helpers it is built with.
#include "viewer/browser.h"

// The browser's state lives in fixed-size globals, and ResetBrowser assigns the same starting
// values that are given here, so a changed default has to be changed in both places. The name
// helpers copy character by character and cut silently at the limit.
FileEntry FileList[MaxFiles];
int16_t FileCount = 0;
ShortName DirList[MaxDirEntries];
int16_t DirCount = 0;
Text CurrentPath;
SelectedFile Selection;
int16_t FileRow = 1;
int16_t FileTop = 1;
int16_t DirRow = 1;
int16_t DirTop = 1;
bool AutoOpen = true;

ShortName ShortNameOf(const Text& text) {
  ShortName name;
  while (name.length < ShortNameLength && name.length < text.length) {
    name.chars[name.length] = text.chars[name.length];
    ++name.length;
  }
  return name;
}

Text TextOfName(const ShortName& name) {
  Text text;
  for (uint8_t i = 0; i < name.length && i < ShortNameLength; ++i) AppendChar(text, name.chars[i]);
  return text;
}

Text BaseName(const Text& name) {
  Text base;
  // The first dot ends the name: "A.B.C" gives "A", and a name that begins with a dot gives an
  // empty text.
  for (uint8_t i = 0; i < name.length && name.chars[i] != '.'; ++i) AppendChar(base, name.chars[i]);
  return base;
}

void ResetBrowser() {
  for (FileEntry& entry : FileList) entry = FileEntry{};
  for (ShortName& entry : DirList) entry = ShortName{};
  FileCount = 0;
  DirCount = 0;
  CurrentPath = Text{};
  Selection = SelectedFile{};
  FileRow = 1;
  FileTop = 1;
  DirRow = 1;
  DirTop = 1;
  AutoOpen = true;
}
