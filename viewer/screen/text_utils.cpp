// Building texts, and the text and number utilities of the viewer's screens.
#include "viewer/screen/text_utils.h"

// Builds and reshapes counted texts and returns each result by value, except that AppendChar and
// AppendText change their first argument in place. AppendChar holds the length check the appending
// code relies on: once 255 characters are in, further ones are dropped silently. RepeatChar and
// PadText store characters directly and stay in range because their counts are 8-bit. No function
// keeps state between calls.
Text TextFrom(const char* characters) {
  Text text;
  while (text.length < MaxTextLength && characters[text.length] != 0) {
    text.chars[text.length] = characters[text.length];
    ++text.length;
  }
  return text;
}

void AppendChar(Text& text, char character) {
  if (text.length < MaxTextLength) {
    text.chars[text.length] = character;
    ++text.length;
  }
}

void AppendText(Text& text, const Text& more) {
  for (uint8_t i = 0; i < more.length; ++i) AppendChar(text, more.chars[i]);
}

bool TextEquals(const Text& a, const Text& b) {
  if (a.length != b.length) return false;
  for (uint8_t i = 0; i < a.length; ++i) {
    if (a.chars[i] != b.chars[i]) return false;
  }
  return true;
}

Text NumberText(int16_t n) {
  // The magnitude in 16 unsigned bits, so that -32768 has one too.
  uint16_t magnitude = n < 0 ? static_cast<uint16_t>(-static_cast<int32_t>(n)) : static_cast<uint16_t>(n);
  // Five places are enough, as the largest magnitude is 32768. Digits arrive last first: -507
  // stores 7, 0, 5, and the loop after the minus sign reads them backwards.
  char digits[5];
  uint8_t count = 0;
  // Testing at the end gives 0 its one digit.
  do {
    digits[count] = static_cast<char>('0' + magnitude % 10);
    ++count;
    magnitude = static_cast<uint16_t>(magnitude / 10);
  } while (magnitude != 0);
  Text text;
  if (n < 0) AppendChar(text, '-');
  while (count > 0) {
    --count;
    AppendChar(text, digits[count]);
  }
  return text;
}

Text RepeatChar(char character, uint8_t n) {
  Text text;
  for (uint8_t i = 0; i < n; ++i) text.chars[i] = character;
  text.length = n;
  return text;
}

Text TrimTrailing(const Text& text, char character) {
  Text trimmed = text;
  while (trimmed.length > 0 && trimmed.chars[trimmed.length - 1] == character) --trimmed.length;
  return trimmed;
}

Text PadText(const Text& text, char fill, uint8_t width) {
  Text padded;
  for (uint8_t i = 0; i < width; ++i) padded.chars[i] = i < text.length ? text.chars[i] : fill;
  padded.length = width;
  return padded;
}

Text CenterText(const Text& text, char fill, uint8_t width) {
  // An odd fill character goes to the right: 3 characters in a width of 8 get 2 before and 3
  // after.
  const uint8_t lead = static_cast<uint8_t>(text.length < width ? (width - text.length) / 2 : 0);
  Text centred = RepeatChar(fill, lead);
  for (uint8_t i = 0; i < text.length && centred.length < width; ++i) AppendChar(centred, text.chars[i]);
  while (centred.length < width) AppendChar(centred, fill);
  return centred;
}

uint8_t FindFrom(const Text& part, const Text& text, uint8_t start) {
  if (part.length == 0 || text.length == 0 || part.length > text.length) return 0;
  const int first = start == 0 ? 0 : start - 1;  // index of the first place to try
  const int last = text.length - part.length;     // index of the last place where part fits
  // Looking for "BA" in "ABBA" from 2 tries indexes 1 and 2, matches at 2 and returns 3. A start
  // beyond the last fitting place skips the loop and gives 0.
  for (int at = first; at <= last; ++at) {
    int matched = 0;
    while (matched < part.length && text.chars[at + matched] == part.chars[matched]) ++matched;
    if (matched == part.length) return static_cast<uint8_t>(at + 1);
  }
  return 0;
}

int16_t MinOf(int16_t a, int16_t b) { return a < b ? a : b; }

int16_t MaxOf(int16_t a, int16_t b) { return a > b ? a : b; }

int16_t SignOf(int16_t n) { return n > 0 ? 1 : (n < 0 ? -1 : 0); }
