// Drawing the game's flag pictures and the book's text with cairo: each screen pixel of a flag a
// rectangle 5 wide to 12 high (as a 4:3 screen shows the 640 x 200 mode), with a thin dark
// outline so that white parts stay clear on white paper.
#pragma once
#include <cairo.h>

#include <string>

#include "flagbook/flag_pictures.h"

namespace flagbook {

// The width of a picture drawn `height_pt` high.
double flag_width_pt(const FlagPicture& picture, double height_pt);

// The width of a flag picture's whole room (8 bytes, 64 pixels, by 30 rows) drawn `height_pt`
// high: the place a flag takes on a page, drawn or not.
double flag_room_width_pt(double height_pt);

// Draws the picture with its top-left corner at (x, y), `height_pt` high, and its outline.
void draw_flag(cairo_t* cr, const FlagPicture& picture, double x, double y, double height_pt);

// Text in the book's sans-serif face, its baseline at (x, y); the size shrinks so that the text
// stays within `max_width_pt`. Returns the width drawn.
double draw_text(cairo_t* cr, const std::string& text, double x, double y, double size_pt, bool bold,
                 double max_width_pt);

}  // namespace flagbook
