// The opening screen, shown once after a successful start-up.
#pragma once

// Shows the title screen and returns after a key or a click.
void show_title_screen();
