// Placeholder until the status bar and the play-area frame are written: both draw nothing.
#include "game/shell/status_bar.h"

void draw_status_bar() {}

void clear_play_area() {}
