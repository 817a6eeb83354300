// The game's global state: every variable that more than one routine uses, with its width and
// its value at program load, and the one call that puts them all back to those values.
#pragma once
#include <array>
#include <cstdint>

#include "services/far.h"

// --- Options and start-up results ---
extern uint8_t sound_on;          // tones sound only when equal to 1
extern uint8_t voice_on;          // speech plays only when nonzero
extern uint8_t speech_loaded;     // the speech recordings are in memory
extern int16_t no_mouse;          // option "NM": do not look for a mouse driver
extern int16_t mouse_present;     // all bits set when a mouse driver is in use, else 0
extern uint8_t adapter_code;      // 'E' planar 16-colour drawing, 'C' two-colour, 'T' text only
extern uint8_t startup_ok;        // start-up resource loading succeeded
extern uint8_t saved_video_mode;  // the BIOS video mode found at start, restored at the end
extern uint16_t delay_loops;      // busy-loop passes measured for one delay unit of 10 ms

// --- Play state ---
extern uint8_t play_mode;         // 0 Look, 1 Type, 2 Speed test, 3 Messages
extern uint8_t drawn_mode;        // the mode whose screen is set up
extern int16_t mouse_x;           // pointer position at the last main-loop poll, in pixels
extern int16_t mouse_y;
extern int16_t no_space_prompt;   // 0 while the Messages mode waits for the space bar
extern int16_t mode_step;         // step or phase counter of the Look and Speed test modes
extern int16_t flag_box;          // window handle of the large flag, -1 for none
extern int16_t caption_box;       // window handle of the flag's name and meaning, -1 for none
extern int16_t current_letter;    // character code of the letter shown or asked
extern std::array<char, 2> letter_text;       // the current letter as a one-letter string
extern std::array<uint8_t, 26> letter_used;   // per letter A to Z: shown in this pass

// --- Message file state ---
constexpr int message_line_bytes = 120;
extern std::array<char, 18> selected_file;   // name chosen with F2, ".FLG" added
extern pc::FarPtr message_buf;               // bytes of the loaded message file
extern int16_t message_count;
extern int16_t message_index;
extern int16_t message_pos;
extern int16_t messages_loaded;
extern int16_t messages_done;
extern int16_t prompt_window;
extern std::array<char, message_line_bytes> message_text;
extern std::array<char, message_line_bytes> message_note;

// --- Screen and drawing state ---
constexpr int window_slots = 15;   // slot 0 for the start-up memory probe, levels 1 to 14
extern uint8_t text_attr;          // background colour x 16 + foreground colour
extern int16_t cursor_x;           // text column, or x pixel for large lettering
extern int16_t cursor_y;           // text row, or y pixel for large lettering
extern int16_t large_margin;       // x pixel that large lettering returns to when it wraps
extern int16_t flags_x;            // where the next flag of a flag word is drawn
extern int16_t flags_y;
extern int16_t window_count;       // number of open windows: the top window's level
extern std::array<int16_t, window_slots> window_x;
extern std::array<int16_t, window_slots> window_y;
extern std::array<pc::FarPtr, window_slots> window_save;

// The input registers handed to the video BIOS, as a DOS program fills them before int 10h.
struct VideoRegs {
  uint8_t al, ah, bl, bh, cl, ch, dl, dh;
};
extern VideoRegs video_regs;

extern pc::FarPtr shapes_data;
extern pc::FarPtr alpha_data;
extern pc::FarPtr speech_data;
extern pc::FarPtr sound_buffer;

// --- Colour variables: palette indices chosen by the video set-up ---
extern uint8_t color_black;
extern uint8_t color_blue;
extern uint8_t color_green;
extern uint8_t color_cyan;
extern uint8_t color_red;
extern uint8_t color_magenta;
extern uint8_t color_brown;
extern uint8_t color_light_gray;
extern uint8_t color_dark_gray;
extern uint8_t color_light_blue;
extern uint8_t color_light_green;
extern uint8_t color_light_cyan;
extern uint8_t color_light_red;
extern uint8_t color_light_magenta;
extern uint8_t color_yellow;
extern uint8_t color_white;

// --- The main loop's own ---
extern uint8_t key_code;           // the key code of the current pass of the main loop

// --- The pseudo-random generator's state (see game/sound/random_numbers.h) ---
extern uint32_t random_state;

// Puts every global above back to its value at program load.
void reset_game_state();
