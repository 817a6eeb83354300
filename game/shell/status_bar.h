// The legend of function keys on text row 0, and the framed play area below it.
#pragma once

// Prints the status bar on text row 0.
void draw_status_bar();

// Closes every open window, then clears everything below the status bar and draws the three
// bands that frame the play area.
void clear_play_area();
