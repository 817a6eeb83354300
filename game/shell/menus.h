// The windows of F2, F3 and F4: the message-file selection, the sound/voice switch and the mode
// menu, with the menu loop and highlight bar that the last two share. Each runs inside
// handle_function_key with the mouse pointer hidden, and closes back to the screen it covered,
// leaving window_count as it found it.
#pragma once

// F2: the name field offers the directory's message files (TAB), takes a typed name, and loads
// the file on RETURN. After a successful load messages_done is 0, the new file is made current
// and the Messages prompt is shown if the Messages screen is up. ESC, or a file that cannot be
// loaded (its error box has waited for a key), closes the window with no message counter changed.
void run_file_selection();

// F3: shows "Sound" and "Voice" with their settings; Enter, space or a left click toggles the
// highlighted one (sound_on or voice_on: 1 becomes 0, anything else 1) and the window stays
// open until ESC or a right click.
void run_sound_window();

// F4: the four modes, the one on screen marked with "*" in the second column of its item (the
// Speed test's while drawn_mode is 4, its congratulations screen); Enter or a left click sets
// play_mode to the highlighted item and closes the menu, and the mode takes over on the next
// main-loop pass. Space does nothing; ESC or a right click leaves play_mode as it was.
void run_mode_menu();
