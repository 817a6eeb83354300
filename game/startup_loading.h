// The game's one start-up routine, called once by the entry before anything is drawn: the
// display, the delay, the random seed, the resource files and the sample message file in far
// memory kept for the whole run, the check that memory is left for windows, and the mouse.
#pragma once
#include <cstdint>

// Far-memory buffers of start-up, in bytes.
constexpr uint16_t speech_staging_bytes = 8000;
constexpr uint16_t window_memory_probe_bytes = 64000;
constexpr uint16_t window_memory_needed_bytes = 62464;

// Sets up the display, calibrates the delay, seeds the random generator, resets the window
// stack and the text positions, then loads in this order "shapes.qav" (shapes_data), "alpha.qav"
// (alpha_data), the speech staging block (sound_buffer, at offset 0 of its own segment),
// "qav.sez" (speech_data, optional: without it speech_loaded is 0 and speech stays silent) and
// "sample.flg" in text mode (message_buf, counted by reset_message_file); makes sure 64000 bytes
// of far memory are left for the window save buffers; and starts the mouse.
//
// On a failure prints its message in light red on black at text column 3, row 8, waits for a key
// or a click where the message is about a missing file or the shapes or letters buffer, sets
// startup_ok to 0 and returns at once. When the staging block cannot be had, speech is left out
// (speech_loaded 0, the recordings not even allocated) without a message, as without "qav.sez".
// Returns the adapter letter ('C', 'E' or 'T'); success is left in startup_ok.
uint8_t load_resources();

// The message of the start-up failure of the last load_resources, recorded before any wait for a
// key, or nullptr when start-up succeeded (or has not run). For whatever runs the game to report.
const char* startup_failure_message();
