// The entry of the game hoistel: the program's own main, started by the machine.
#pragma once

// Reads the options, runs start-up, refuses a text-only adapter, reports start-up trouble, or
// shows the title screen and runs the main loop until quitting is confirmed. Every global starts
// from its value at load. Returns 0 on every path.
int hoistel_main(int argc, char** argv);
