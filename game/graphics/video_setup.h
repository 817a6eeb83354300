// Choice of the video mode and the colour variables from the adapter and monitor the machine has.
#pragma once
#include <cstdint>

// BIOS video modes the game uses.
constexpr uint8_t video_mode_two_colour = 6;    // 640 x 200, two colours, CGA memory at B800h
constexpr uint8_t video_mode_sixteen = 14;      // 640 x 200, 16 colours, EGA planes at A000h

// Adapter letters kept in adapter_code.
constexpr uint8_t adapter_ega = 'E';
constexpr uint8_t adapter_cga = 'C';
constexpr uint8_t adapter_text = 'T';

// Queries the video configuration, remembers the start-up mode in saved_video_mode, fills the
// colour variables, sets the mode and returns the adapter letter. A failed mode change is not
// detected.
uint8_t setup_video();
