// The file browser's data: the lists of one directory, the directory being browsed, the chosen
// file and the selector positions that outlive one selector run.
#pragma once
#include <cstdint>

#include "viewer/screen/text_utils.h"

// A name of up to 13 characters, kept short so that the lists stay small.
constexpr uint8_t ShortNameLength = 13;
struct ShortName {
  uint8_t length = 0;
  char chars[ShortNameLength] = {};
};
// The first 13 characters of a text, and back.
ShortName ShortNameOf(const Text& text);
Text TextOfName(const ShortName& name);

// One line of the file column: the DOS name while the directory is scanned, the base name once
// the scan is complete; and the FileKind.
struct FileEntry {
  ShortName Name;
  uint8_t Kind = 0;
};

constexpr int16_t MaxFiles = 400;
constexpr int16_t MaxDirEntries = 100;

// Numbered from 1: entry n is FileList[n - 1].
extern FileEntry FileList[MaxFiles];
extern int16_t FileCount;
// "[PrevDir]", a subdirectory followed by "\", or a drive "[" letter ":]".
extern ShortName DirList[MaxDirEntries];
extern int16_t DirCount;

// The directory browsed: drive letter and colon, absolute, upper case, no "." or ".." parts,
// always ending in "\"; at most 79 characters.
constexpr uint8_t MaxPathLength = 79;
extern Text CurrentPath;

// The file chosen in the selector; an empty Name means nothing was chosen.
struct SelectedFile {
  ShortName Name;
  uint8_t Kind = 0;
};
extern SelectedFile Selection;

// Selector positions, kept from one selector run to the next: the row of the bar (1..11) and
// the number of the entry shown in row 1, for each column.
constexpr int16_t ListRows = 11;
extern int16_t FileRow;
extern int16_t FileTop;
extern int16_t DirRow;
extern int16_t DirTop;

// True only for the first pass of the main loop: a directory with exactly one listed file then
// opens it without the selector.
extern bool AutoOpen;

// The part of the name before its first "." (the whole name if it has none).
Text BaseName(const Text& name);

// Puts the browser's data back to its values at load.
void ResetBrowser();
