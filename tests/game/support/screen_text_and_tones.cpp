// Text, colours and tones read back off the test machine.
#include "support/screen_text_and_tones.h"

#include "pc/video/rom_font.h"

namespace game_test {

namespace {
// Turns the screen and the speaker record back into values a test can compare. Each text cell
// becomes eight bytes, one a line, with the leftmost pixel in the top bit: if only the first and
// last pixels differ from the background, the byte is 0x81. screen_text matches these bytes with
// the ROM font, while tones_sounded pairs speaker events into stretches that can be compared with
// tone_of.
uint8_t cell_bits(const pc::Frame& frame, int column, int row, int line, uint8_t background) {
  uint8_t bits = 0;
  for (int x = 0; x < 8; ++x) {
    if (pixel(frame, column * 8 + x, row * 8 + line) != background) bits = static_cast<uint8_t>(bits | (0x80 >> x));
  }
  return bits;
}
}  // namespace

std::string screen_text(const pc::Frame& frame, int column, int row, int length, uint8_t background) {
  std::string out;
  for (int c = column; c < column + length; ++c) {
    char found = '?';
    // Printable characters first, so a glyph that is another's inverse cannot be mistaken.
    for (int code = 32; code < 288; ++code) {
      // Codes 256 to 287 wrap to 0 to 31, so the control characters' glyphs are tried last and a
      // blank cell reads as a space.
      const uint8_t ch = static_cast<uint8_t>(code & 0xFF);
      const auto glyph = pc::rom_glyph(ch);
      bool same = true;
      for (int line = 0; line < 8 && same; ++line) same = glyph[static_cast<size_t>(line)] == cell_bits(frame, c, row, line, background);
      if (same) {
        found = static_cast<char>(ch);
        break;
      }
    }
    out.push_back(found);
  }
  return out;
}

uint8_t text_colour(const pc::Frame& frame, int column, int row, uint8_t background) {
  for (int y = row * 8; y < row * 8 + 8; ++y) {
    for (int x = column * 8; x < column * 8 + 8; ++x) {
      if (pixel(frame, x, y) != background) return pixel(frame, x, y);
    }
  }
  return background;
}

std::vector<std::pair<uint32_t, uint64_t>> tones_sounded(const ScriptedHost& host) {
  std::vector<std::pair<uint32_t, uint64_t>> out;
  const auto& events = host.speaker_events;
  for (size_t i = 0; i < events.size(); ++i) {
    const pc::SpeakerState& s = events[i].state;
    if (!(s.gate && s.data)) continue;
    if (i > 0 && events[i - 1].state.gate && events[i - 1].state.data) continue;   // still the same tone
    // A stretch with no later off event is left out, as its length is not known.
    for (size_t j = i + 1; j < events.size(); ++j) {
      if (!(events[j].state.gate && events[j].state.data)) {
        out.emplace_back(s.divisor, events[j].at_us - events[i].at_us);
        break;
      }
    }
  }
  return out;
}

std::pair<uint32_t, uint64_t> tone_of(int freq_hz, int duration) {
  // The division drops the remainder as the game's does: 50 Hz for 10 units gives divisor 23863
  // and 100000 microseconds.
  return {1193180u / static_cast<uint32_t>(freq_hz), static_cast<uint64_t>(duration) * 10000u};
}

}  // namespace game_test
