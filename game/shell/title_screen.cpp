// Placeholder until the title screen is written: nothing is shown and nothing is awaited.
#include "game/shell/title_screen.h"

void show_title_screen() {}
