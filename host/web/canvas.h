// The page's canvas: the display drawn into it at the mode's own resolution, one canvas pixel
// per picture pixel (the page scales the canvas to 4:3 on screen), and the host's pointer hidden
// over it while the program shows its own.
#pragma once
#include "pc/video/adapter.h"

namespace host::web {

// Draws `frame` into the canvas, resizing the canvas to the frame's size when that changed.
void show_frame(const pc::Frame& frame);

// Hides the page's mouse pointer over the canvas (the program draws its own) or shows it again.
void hide_pointer_over_canvas(bool hide);

}  // namespace host::web
