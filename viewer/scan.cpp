// The directory scan: DOS find-first and find-next over "*.*" with directories, the files of
// the six kinds sorted by full name, the directories kept in DOS's order, then the drives.
#include "viewer/scan.h"

#include "services/dos.h"
#include "viewer/file_kinds.h"
#include "viewer/paths.h"
#include "viewer/screen/screen.h"

namespace {

constexpr uint8_t DirectoryAttribute = pc::dos_attr::directory;  // the whole byte, exactly
constexpr char AllFiles[] = "*.*";
constexpr char PrevDirEntry[] = "[PrevDir]";

Text FoundName(const pc::FindData& found) {
  Text name;
  // The size test ends the loop for a name that fills the whole field without a 00h.
  for (uint8_t i = 0; i < sizeof(found.name) && found.name[i] != 0; ++i) AppendChar(name, found.name[i]);
  return name;
}

bool IsDotName(const Text& name, uint8_t dots) {
  if (name.length != dots) return false;
  for (uint8_t i = 0; i < dots; ++i) {
    if (name.chars[i] != '.') return false;
  }
  return true;
}

void AddDirectory(const Text& name) {
  if (IsDotName(name, 1)) return;
  Text entry;
  if (IsDotName(name, 2)) {
    entry = TextFrom(PrevDirEntry);
  } else {
    entry = name;
    AppendChar(entry, '\\');
  }
  // Nothing here checks for room: ScanDirectory starts at zero and tests ListsFull before each
  // further entry.
  DirList[DirCount] = ShortNameOf(entry);
  ++DirCount;
}

// Inserts the file before the first entry that is greater than or equal to it.
void AddFile(const Text& name, uint8_t kind) {
  FileEntry entry;
  entry.Name = ShortNameOf(name);
  entry.Kind = kind;
  int16_t at = 0;
  while (at < FileCount && NameBefore(FileList[at].Name, entry.Name)) ++at;
  // Moving from the end down copies each entry before its slot is overwritten: with 3 files and at
  // = 1, entry 2 goes to 3, then 1 to 2, and slot 1 is free.
  for (int16_t i = FileCount; i > at; --i) FileList[i] = FileList[i - 1];
  FileList[at] = entry;
  ++FileCount;
}

}  // namespace

void ScanEntry(const pc::FindData& found) {
  const Text name = FoundName(found);
  // A directory with a further attribute bit, such as read-only (11h), fails this test and is
  // judged by its name like a file.
  if (found.attributes == DirectoryAttribute) {
    AddDirectory(name);
    return;
  }
  const uint8_t kind = KindOfName(name);
  if (kind != KindNone) AddFile(name, kind);
}

namespace {

// One full list ends the whole scan, even while the other still has room.
bool ListsFull() { return DirCount >= MaxDirEntries || FileCount >= MaxFiles; }

void AddDrives(const Text& path) {
  const char browsed = path.length > 0 ? path.chars[0] : 0;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    // The first letter that fails ends the list: with A, B, C and E present, E is not reached.
    if (DirCount >= MaxDirEntries || !DriveExists(letter)) return;
    if (letter == browsed) continue;
    Text entry = TextFrom("[");
    AppendChar(entry, letter);
    AppendText(entry, TextFrom(":]"));
    DirList[DirCount] = ShortNameOf(entry);
    ++DirCount;
  }
}

Text SearchPattern(const Text& path) {
  Text pattern = path;
  AppendText(pattern, TextFrom(AllFiles));
  return pattern;
}

}  // namespace

bool NameBefore(const ShortName& a, const ShortName& b) {
  for (uint8_t i = 0; i < a.length && i < b.length; ++i) {
    // Compared unsigned, so codes from 80h up sort after the ASCII letters even where char is
    // signed.
    const uint8_t ca = static_cast<uint8_t>(a.chars[i]);
    const uint8_t cb = static_cast<uint8_t>(b.chars[i]);
    if (ca != cb) return ca < cb;
  }
  return a.length < b.length;
}

void ScanDirectory(const Text& path) {
  FileCount = 0;
  DirCount = 0;
  const DosPath pattern = DosPathOf(SearchPattern(path));
  pc::FindData found{};
  if (pc::dos_find_first(pattern.chars, DirectoryAttribute, found) == pc::dos_error::none) {
    do {
      ScanEntry(found);
      if (pc::dos_find_next(found) != pc::dos_error::none) break;
    } while (!ListsFull());
  }
  // AddFile compares the stored names, so BaseName is applied only after the last insertion.
  for (int16_t i = 0; i < FileCount; ++i) FileList[i].Name = ShortNameOf(BaseName(TextOfName(FileList[i].Name)));
  AddDrives(path);
}

bool DirectoryReadable(const Text& path) {
  const DosPath pattern = DosPathOf(SearchPattern(path));
  pc::FindData found{};
  const uint16_t error = pc::dos_find_first(pattern.chars, DirectoryAttribute, found);
  // A search that matches nothing is also reported as an error, as in an empty root directory,
  // which has no dot entries.
  return error == pc::dos_error::none || error == pc::dos_error::file_not_found ||
         error == pc::dos_error::no_more_files;
}
