// The selector's screen: the fixed frame of title, help, path strip and list panel, and the
// changing path line, columns, scroll marks and highlight bar.
#include "viewer/file_kinds.h"
#include "viewer/program_images.h"
#include "viewer/screen/screen.h"
#include "viewer/selector.h"

namespace {

// Paints the selector from the shared lists, row and top positions and ActiveColumn, which the key
// handling changes. DrawSelectorFrame clears the whole screen, so it has to run before
// DrawSelectorState, which adds the path and both columns. Each column clears its rows, writes its
// entries and puts the bar on last if it is active.
constexpr uint8_t Black = 0;
constexpr uint8_t Cyan = 1;
constexpr uint8_t Red = 2;
constexpr uint8_t White = 3;

constexpr int16_t FirstRowY = 60;
constexpr int16_t RowHeight = 8;
constexpr uint8_t PathShown = 37;
constexpr int16_t DirBarX = 8;
constexpr int16_t FileBarX = 140;
constexpr char RightTriangle = 16;
constexpr char LeftTriangle = 17;

int16_t At(int value) { return static_cast<int16_t>(value); }
int16_t TextRowY(int16_t k) { return At(RowY(k) + 1); }

// The heading between a right- and a left-pointing triangle.
Text Heading(const char* word) {
  Text heading;
  AppendChar(heading, RightTriangle);
  AppendText(heading, TextFrom(word));
  AppendChar(heading, LeftTriangle);
  return heading;
}

// The scroll marks of a column with more entries than rows: each mark, or a black box where
// it would be.
void DrawMoreMarks(int16_t x, int16_t blank_right, int16_t top, int16_t count) {
  if (count <= ListRows) return;
  if (top > 1) {
    DrawImage(x, 52, MoreAbove, OpCopy);
  } else {
    DrawBox(x, 52, blank_right, 57, Black, true);
  }
  // With 12 entries and 11 rows, top 1 gives 12 <= 12 and shows the mark; top 2 gives 13 and
  // blanks it.
  if (top + ListRows <= count) {
    DrawImage(x, 151, MoreBelow, OpCopy);
  } else {
    DrawBox(x, 151, blank_right, 156, Black, true);
  }
}

// The path, or its last 37 characters, centred in 37.
Text PathLine(const Text& path) {
  Text shown;
  // A path of 50 characters starts at index 13, which leaves indexes 13 to 49, the last 37.
  const uint8_t from = path.length > PathShown ? static_cast<uint8_t>(path.length - PathShown) : 0;
  for (uint8_t i = from; i < path.length; ++i) AppendChar(shown, path.chars[i]);
  return CenterText(shown, ' ', PathShown);
}

}  // namespace

// Row 1 gives 60 and row 11 gives 140.
int16_t RowY(int16_t row) { return At(FirstRowY + RowHeight * (row - 1)); }

// With 25 entries and top 20, 6 rows are visible. An empty list with top 1 gives 0.
int16_t VisibleRows(int16_t top, int16_t count) { return MaxOf(0, MinOf(ListRows, At(count - top + 1))); }

// The row is read at the time of the call, so erasing a bar needs the row it was drawn at;
// MoveActive puts the old row back for that. One picture serves both columns, hence the width is
// set before each draw.
void DrawBar(SelectorColumn column) {
  if (column == SelectorColumn::Directories) {
    SetHighlightWidth(HighlightDirWidth);
    DrawImage(DirBarX, RowY(DirRow), HighlightBar, OpXor);
  } else {
    SetHighlightWidth(HighlightFileWidth);
    DrawImage(FileBarX, RowY(FileRow), HighlightBar, OpXor);
  }
}

void DrawSelectorFrame(const Text& title) {
  ClearGraphicsScreen();
  SetTextColors(White, Red);
  // The smaller of the two left edges is taken so that one box encloses both the title and the
  // heading.
  DrawTextBox(MinOf(BoxLeftFor(title), BoxLeftFor(SelectorHeading)), 6, 2, true);
  WriteTextCentered(6, title);
  WriteTextCentered(15, SelectorHeading);
  DrawTextBox(4, 163, 4, false);
  SetTextColors(Black, Red);
  WriteTextCentered(164, TextFrom("Use the keypad to highlight file."));
  WriteTextCentered(175, TextFrom("ENTER selects, ESC exits to DOS."));
  SetTextColors(White, Black);
  DrawTextBox(7, 32, 2, false);
  DrawTextBox(5, 43, 14, false);
  DrawBox(6, 51, 311, 51, White, false);
  DrawBox(126, 43, 126, 155, White, false);
  SetTextColors(Cyan, Black);
  WriteTextAt(12, 43, Heading("Directories"));
  WriteTextAt(192, 43, Heading("Files"));
}

void DrawDirColumn() {
  DrawBox(4, 60, 125, 148, Black, true);
  SetHighlightWidth(HighlightDirWidth);
  const int16_t visible = VisibleRows(DirTop, DirCount);
  DrawMoreMarks(8, 78, DirTop, DirCount);
  SetTextColors(Cyan, Black);
  for (int16_t k = 1; k <= ListRows; ++k) {
    if (k <= visible) {
      // Top and k count from 1 but the list from 0, hence the - 2: top 5 and row 3 read index 6.
      WriteTextAt(8, TextRowY(k), PadText(TextOfName(DirList[DirTop + k - 2]), ' ', ShortNameLength));
    } else {
      WriteTextAt(8, TextRowY(k), RepeatChar(' ', 14));
    }
  }
  // The clearing above has removed any old bar, so a single XOR shows the new one. It must follow
  // the texts, which write whole screen bytes and would overwrite it.
  if (ActiveColumn == SelectorColumn::Directories) DrawBar(SelectorColumn::Directories);
}

void DrawFileColumn() {
  DrawBox(127, 60, 313, 148, Black, true);
  SetHighlightWidth(HighlightFileWidth);
  const int16_t visible = VisibleRows(FileTop, FileCount);
  DrawMoreMarks(144, 198, FileTop, FileCount);
  if (FileCount > 0) {
    SetTextColors(Cyan, Black);
    for (int16_t k = 1; k <= ListRows; ++k) {
      if (k <= visible) {
        const FileEntry& entry = FileList[FileTop + k - 2];
        Text name = TextFrom(" ");
        AppendText(name, TextOfName(entry.Name));
        WriteTextAt(136, TextRowY(k), PadText(name, ' ', ShortNameLength));
        // A kind above LastFileKind takes the name of KindNone instead of indexing FormatNames
        // with it.
        WriteTextAt(232, TextRowY(k), TextFrom(FormatNames[entry.Kind <= LastFileKind ? entry.Kind : KindNone]));
      } else {
        WriteTextAt(128, TextRowY(k), RepeatChar(' ', 23));
      }
    }
  } else {
    DrawBox(196, 76, 256, 116, White, true);
    SetTextColors(Black, White);
    WriteTextAt(220, 80, TextFrom("No"));
    WriteTextAt(200, 88, TextFrom("Graphic"));
    WriteTextAt(208, 96, TextFrom("Files"));
    WriteTextAt(204, 104, TextFrom("Found."));
  }
  if (ActiveColumn == SelectorColumn::Files) DrawBar(SelectorColumn::Files);
}

void DrawSelectorState(const Text& path) {
  SetTextColors(Cyan, Black);
  // The line is 37 characters long whatever the path, so a shorter path fully covers the one
  // before.
  WriteTextCentered(33, PathLine(path));
  DrawDirColumn();
  DrawFileColumn();
  // DrawFileColumn leaves the file width set, so the width of the active column is put back.
  SetHighlightWidth(ActiveColumn == SelectorColumn::Files ? HighlightFileWidth : HighlightDirWidth);
}
