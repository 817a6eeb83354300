// The windows that ESC and the function keys open over the play screen: help, message-file
// selection, sound and voice, the mode menu, credits and the quit dialog.
#pragma once
#include <cstdint>

// Runs the window of key 27 (quit dialog) or a scan code 59 to 68 and returns when it closes:
// 1 when the user confirmed quitting, otherwise 0.
int16_t handle_function_key(uint8_t key);
