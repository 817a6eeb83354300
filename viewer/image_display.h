// The image display: a picture library shown nine pictures at a time in a three-by-three grid,
// each under its name, paged with the cursor keys until Esc.
#pragma once
#include <cstdint>

#include "viewer/browser.h"
#include "viewer/screen/text_utils.h"

// The number (from 1) of the picture in the top-left slot.
extern int16_t PageStart;

// Runs the screen for the chosen library and returns on Esc (or the right mouse button), with
// both libraries closed.
void ShowImages(const SelectedFile& selection);
// Reads one key and moves PageStart by it; true when the page must be drawn again. A key that
// leaves the page where it is (Esc apart) beeps.
bool HandleImageKey();
// Draws the text downwards, a character every 8 lines, from (x, y).
void WriteVertical(const Text& text, int16_t x, int16_t y);
// Draws the nine slots from PageStart on.
void DrawImagePage();
void ResetImageDisplay();
