// Pop-up windows over the graphics screen: each saves what it covers in a far-memory buffer when
// it opens and puts it back when it closes. Windows nest on a stack of levels 1 to 14; closing a
// level closes every window opened after it.
#pragma once
#include <cstdint>

constexpr int16_t max_window_level = 14;

// Bytes of the save buffer a window reserves: four planes and a spare byte per row, in either
// graphics mode. Computed without overflow; a rectangle too large for one buffer gives more
// than 65535.
int32_t window_buffer_bytes(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

// Opens a window over the inclusive rectangle: saves what it covers, fills it with fill_color
// and draws the two-pixel black outline with the raised bevel in frame_color (its darker shade
// frame_color AND 7 on the right and bottom). Returns the new level, which equals window_count.
//
// When the save buffer cannot be had (no memory, or a rectangle not on the screen), the window
// still gets its level and is drawn, so the dialog can be used and the stack stays in step with
// the callers; closing it restores nothing for that level. A fifteenth window is drawn but not
// put on the stack: open_window returns -1 (no window) and window_count stays 14.
int16_t open_window(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t fill_color, int16_t frame_color);

// Closes the window at `level` and every window above it, restoring the screen in the reverse
// order of opening and releasing their buffers; window_count becomes level - 1. A level that is
// not an open window's (below 1 or above window_count) changes nothing.
void close_window(int16_t level);
