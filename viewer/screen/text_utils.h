// The viewer's texts and the small text and number utilities its screens lay out names and
// captions with. A text is a length and up to 255 characters (code page 437 bytes), held by
// value like a string of the language the viewer was first written in: no terminating zero,
// no allocation. Every operation here cuts its result at 255 characters.
#pragma once
#include <cstdint>

constexpr uint8_t MaxTextLength = 255;

struct Text {
  uint8_t length = 0;
  char chars[MaxTextLength] = {};
};

// --- Building texts ---
// The characters of a zero-terminated string, at most 255 of them.
Text TextFrom(const char* characters);
// Adds to the end of `text` whatever of `more` (or the one character) still fits.
void AppendText(Text& text, const Text& more);
void AppendChar(Text& text, char character);
bool TextEquals(const Text& a, const Text& b);

// --- Text utilities ---
// n in decimal: no leading spaces, a minus sign when negative.
Text NumberText(int16_t n);
// n copies of the character.
Text RepeatChar(char character, uint8_t n);
// The text without the run of `character` at its end (empty when it is nothing else).
Text TrimTrailing(const Text& text, char character);
// Exactly `width` characters: the first `width` of the text, or the whole text followed by
// `fill` up to `width`.
Text PadText(const Text& text, char fill, uint8_t width);
// Exactly `width` characters: (width - length) div 2 fill characters (none when the text is
// longer than the width), then as much of the text as fits, then `fill` up to `width`.
Text CenterText(const Text& text, char fill, uint8_t width);
// The position (counted from 1) of the first occurrence of `part` in `text` that begins at or
// after `start` (a start of 0 counts as 1); 0 when there is none or either text is empty.
uint8_t FindFrom(const Text& part, const Text& text, uint8_t start);

// --- Number utilities ---
int16_t MinOf(int16_t a, int16_t b);
int16_t MaxOf(int16_t a, int16_t b);
// -1, 0 or +1.
int16_t SignOf(int16_t n);
