// Small programs for the window tests: each sets a mode, draws a known picture through display
// memory, the ports and the video BIOS, says it is waiting, and waits for a key.
#pragma once
#include <atomic>
#include <cstdint>

namespace host::test {

// The mode the drawing program sets (3, 4, 6 or 14), and whether it shows the mouse pointer.
extern uint8_t g_picture_mode;
extern bool g_show_pointer;
// Set once the picture is drawn and the program waits for a key.
extern std::atomic<bool> g_picture_waiting;

// Exit status of the drawing program when a key ended it, and when it gave up waiting.
constexpr int picture_exit_status = 7;
constexpr int picture_gave_up_status = 99;

// Draws the picture for g_picture_mode and waits (up to about ten seconds) for a key.
int picture_program(int argc, char** argv);

}  // namespace host::test
