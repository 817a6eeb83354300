// The entry of the viewer psdisplay: the program's own main, started by the machine, and its
// two halves: start-up and the main loop.
#pragma once

// Starts the screen, browses from the current directory and shows the chosen libraries and
// fonts until Esc in the selector; then restores the text mode. Reads no arguments. Every
// global starts from its value at load. Returns 0.
int psdisplay_main(int argc, char** argv);

// Start-up in its order: the screen unit, the viewer's images, the selector's texts, the mouse,
// CurrentPath, the selector positions, and the four-colour graphics mode. False (and nothing
// drawn) when DOS has not the few bytes of far memory the viewer's images need.
bool StartViewer();
// Scans, selects and shows until nothing is chosen.
void RunMainLoop();

// Puts every global of the viewer back to its value at load (giving back its far memory).
void ResetViewer();
