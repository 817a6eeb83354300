// The selector's run: the keys of both columns, entering directories and drives, and leaving
// with a chosen file or with nothing.
#include "viewer/selector.h"

#include "viewer/paths.h"
#include "viewer/scan.h"
#include "viewer/screen/input.h"
#include "viewer/screen/screen.h"
#include "viewer/tone.h"

SelectorColumn ActiveColumn = SelectorColumn::Files;
Text SelectorHeading;
Text ProgramTitle;

namespace {

constexpr int16_t PageRows = ListRows;
constexpr uint8_t Black = 0;
constexpr uint8_t DriveEntryLength = 4;  // "[A:]"
constexpr char EndName[] = "END";

int16_t At(int value) { return static_cast<int16_t>(value); }

// Moves a column's row and top by a cursor key, as the column's table of keys says.
void MoveInColumn(uint16_t key, int16_t& row, int16_t& top, int16_t count) {
  const int16_t visible = VisibleRows(top, count);
  switch (key) {
    case KeyDown:
      if (row < visible) {
        ++row;
      } else if (top + PageRows - 1 < count) {
        ++top;
      }
      break;
    case KeyUp:
      if (row > 1) {
        --row;
      } else if (top > 1) {
        --top;
      }
      break;
    case KeyPgDn:
      if (top + PageRows < count) {
        top = At(top + PageRows);
        row = MinOf(row, VisibleRows(top, count));
      }
      break;
    case KeyPgUp:
      if (top > 1) top = MaxOf(1, At(top - PageRows));
      break;
    case KeyHome:
      top = 1;
      row = 1;
      break;
    case KeyEnd:
      // An empty column has no last entry to go to.
      if (count > 0) {
        top = MaxOf(1, At(count - (PageRows - 1)));
        row = MinOf(PageRows, At(count - top + 1));
      }
      break;
    default: break;
  }
}

// A key in the active column: the column is drawn again when its top moved, else the bar moves.
void MoveActive(uint16_t key) {
  const bool files = ActiveColumn == SelectorColumn::Files;
  int16_t& row = files ? FileRow : DirRow;
  int16_t& top = files ? FileTop : DirTop;
  const int16_t old_row = row;
  const int16_t old_top = top;
  MoveInColumn(key, row, top, files ? FileCount : DirCount);
  if (top != old_top) {
    if (files) {
      DrawFileColumn();
    } else {
      DrawDirColumn();
    }
  } else if (row != old_row) {
    const int16_t new_row = row;
    row = old_row;
    DrawBar(ActiveColumn);
    row = new_row;
    DrawBar(ActiveColumn);
  }
}

void SwitchColumn(SelectorColumn to) {
  DrawBar(ActiveColumn);
  ActiveColumn = to;
  DrawBar(ActiveColumn);
}

// Saved positions that point past the end of a list that has changed since they were saved
// are pulled back to its last entry.
void KeepInList(int16_t& row, int16_t& top, int16_t count) {
  if (top < 1 || row < 1 || row > PageRows || top + row - 1 > count) {
    top = MaxOf(1, At(count - (PageRows - 1)));
    row = MaxOf(1, MinOf(PageRows, At(count - top + 1)));
  }
}

// The path that a directory entry leads to, not yet expanded.
Text PathOfEntry(const Text& path, const Text& entry) {
  Text target;
  if (entry.length > 0 && entry.chars[0] == '[') {
    if (entry.length == DriveEntryLength) {
      AppendChar(target, entry.chars[1]);
      AppendChar(target, ':');
    } else {
      target = path;
      AppendText(target, TextFrom("..\\"));
    }
    return target;
  }
  target = path;
  AppendText(target, entry);
  return target;
}

// Enter in the directory column. A drive that is not ready, a directory that has gone, or a
// path too long to browse beeps and leaves the selector as it was.
void EnterDirectoryEntry(Text& path) {
  if (DirCount == 0) return;
  const int16_t index = At(DirRow + DirTop - 2);
  if (index < 0 || index >= DirCount) return;
  Text expanded;
  if (!ExpandPath(PathOfEntry(path, TextOfName(DirList[index])), expanded, MaxPathLength) ||
      !DirectoryReadable(expanded)) {
    Beep();
    return;
  }
  path = expanded;
  ScanDirectory(path);
  DrawBox(4, 52, 125, 156, Black, true);
  DrawBox(127, 52, 313, 156, Black, true);
  FileRow = 1;
  FileTop = 1;
  DirRow = 1;
  DirTop = 1;
  DrawSelectorState(path);
}

void ChooseFile(SelectedFile& selection) {
  const int16_t index = At(FileRow + FileTop - 2);
  selection = SelectedFile{};
  if (index < 0 || index >= FileCount) return;
  selection.Name = FileList[index].Name;
  selection.Kind = FileList[index].Kind;
  if (TextEquals(TextOfName(selection.Name), TextFrom(EndName))) selection = SelectedFile{};
}

}  // namespace

void RunSelector(Text& path, SelectedFile& selection, const Text& title) {
  KeepInList(FileRow, FileTop, FileCount);
  KeepInList(DirRow, DirTop, DirCount);
  ActiveColumn = FileCount > 0 ? SelectorColumn::Files : SelectorColumn::Directories;
  DrawSelectorFrame(title);
  DrawSelectorState(path);
  for (;;) {
    GetKey();
    switch (LastKey) {
      case KeyRight:
        if (ActiveColumn == SelectorColumn::Directories && FileCount > 0) SwitchColumn(SelectorColumn::Files);
        break;
      case KeyLeft:
        if (ActiveColumn == SelectorColumn::Files) SwitchColumn(SelectorColumn::Directories);
        break;
      case KeyEnter:
        if (ActiveColumn == SelectorColumn::Files) {
          ChooseFile(selection);
          return;
        }
        EnterDirectoryEntry(path);
        break;
      case KeyEsc:
        selection = SelectedFile{};
        return;
      default:
        MoveActive(LastKey);
        break;
    }
  }
}

void ResetSelector() {
  ActiveColumn = SelectorColumn::Files;
  SelectorHeading = Text{};
  ProgramTitle = Text{};
}
