// The legend of function keys on text row 0, and the framed play area below it.
#pragma once

// Prints the status bar on text row 0: "<F1>" "Help", "<F2>" "File", "<F3>" "Sound", "<F4>"
// "Mode", the product name "Hoistel" and "<ESC>" "Quit", keys in light red, words in white, the
// name in light cyan, all on black.
void draw_status_bar();

// Hides the pointer, closes every open window, paints pixel rows 10 to 199 black with the light
// blue bands at rows 10-12, 176-178 and 197-199, and shows the pointer again.
void clear_play_area();
