// The font display: a PS font's characters from "!" to "z" drawn one after another in reading
// order, black on a white page, page by page with a key between pages.
#pragma once
#include <cstdint>

#include "viewer/browser.h"

// The line step (the tallest glyph plus 2), the room between glyphs (a quarter of the widest,
// 1 to 8) and where the bitmaps begin in GlyphData (0 for an Old PSfnt), set by LoadFont.
extern int16_t LineHeight;
extern int16_t GlyphGap;
extern uint16_t GlyphSkip;
// The top-left corner of the next glyph.
extern int16_t GlyphX;
extern int16_t GlyphY;

// Runs the screen for the chosen font and returns to the main loop.
void ShowFont(const SelectedFile& selection);
// Reads the font file of the selection into the buffers and sets LineHeight, GlyphGap and
// GlyphSkip.
void LoadFont(const SelectedFile& selection);
// Draws character c at the drawing position, moving to a new line or (after a key) a new page
// as needed. Esc or Up at the page prompt returns without drawing.
void DrawGlyph(uint8_t c);
void ResetFontDisplay();
