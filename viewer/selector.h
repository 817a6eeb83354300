// The selector: a two-column list of the scanned directory (directories and drives on the
// left, listed files on the right) on a fixed screen, moved through with the keys; Enter
// chooses a file or enters a directory or drive, Esc ends the program.
#pragma once
#include <cstdint>

#include "viewer/browser.h"
#include "viewer/screen/text_utils.h"

// The column that holds the highlight bar; decided afresh each time the selector opens.
enum class SelectorColumn : uint8_t { Directories, Files };
extern SelectorColumn ActiveColumn;

// The selector's heading and the program's title, set at start-up.
extern Text SelectorHeading;
extern Text ProgramTitle;

// Runs the selector on the lists already scanned for `path`. Entering a directory or a drive
// changes `path` and scans it. Returns with the chosen file in `selection`, or an empty Name
// when the program is to end (Esc, or a file whose base name is END).
void RunSelector(Text& path, SelectedFile& selection, const Text& title);

// The top line of the highlight bar for list row 1..11; the row's text starts a line lower.
int16_t RowY(int16_t row);
// The rows a column shows from entry `top` on: at most 11, and none past the last entry.
int16_t VisibleRows(int16_t top, int16_t count);

// The parts of the screen that do not change while the selector runs.
void DrawSelectorFrame(const Text& title);
// The path line and both columns, each with the bar if it is the active one.
void DrawSelectorState(const Text& path);
void DrawDirColumn();
void DrawFileColumn();
// The bar (XORed, so drawing it again removes it) at the row of the active column or of
// the given column.
void DrawBar(SelectorColumn column);

void ResetSelector();
