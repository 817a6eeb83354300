// The hoist's places and drawing.
#include "flagbook/hoist.h"

#include <algorithm>
#include <cstdio>

#include "flagbook/flag_drawing.h"
#include "game/modes/flag_alphabet.h"
#include "game/modes/messages_mode.h"

namespace flagbook {

namespace {

// Turns a text into a column of places, one for each character, and draws them top to bottom under
// a caption. hoist_places sorts the characters into flags, gaps and characters without a flag;
// hoist_height_pt sizes the page from the list and draw_hoist walks the same list. Both take the
// step for a place from place_height_pt, which keeps page and drawing in agreement. The width is
// fixed, so long text is shrunk to fit its room.
constexpr double margin_pt = 24.0;
constexpr double caption_room_pt = 30.0;
constexpr double flag_height_pt = 48.0;
constexpr double place_gap_pt = 4.0;
constexpr double space_height_pt = 18.0;
constexpr double page_width_pt = 300.0;
constexpr double text_gap_pt = 12.0;
constexpr double caption_size_pt = 12.0;
constexpr double name_size_pt = 13.0;
constexpr double note_size_pt = 10.0;

double place_height_pt(const HoistPlace& place) {
  // A gap takes 18 points, any other place 48 + 4 = 52.
  return place.kind == HoistPlace::Kind::gap ? space_height_pt : flag_height_pt + place_gap_pt;
}

// Bytes of the UTF-8 sequence at text[i]; 0 when no valid sequence starts there.
size_t sequence_length(const std::string& text, size_t i) {
  // The first byte decides the length: 0xC3 starts two bytes, 0xE2 three. A continuation byte
  // (0x80 to 0xBF) cannot start a sequence, and neither can 0xC0, 0xC1 or 0xF5 and above, so these
  // reach the last branch and give 0.
  const auto lead = static_cast<unsigned char>(text[i]);
  size_t length = 1;
  if (lead >= 0xF0 && lead < 0xF5) {
    length = 4;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    length = 3;
  } else if (lead >= 0xC2 && lead < 0xE0) {
    length = 2;
  } else if (lead >= 0x80) {
    return 0;
  }
  // A sequence cut off by the end of the text is refused before its missing bytes are looked at.
  if (i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    // Continuation bytes have 10 as their top two bits.
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
  }
  return length;
}

// How a character without a flag is named: itself, or its code when it cannot be shown.
std::string written_form(const std::string& text, size_t i, size_t length) {
  const auto lead = static_cast<unsigned char>(text[i]);
  // Control characters are valid single bytes but have nothing to show, so a tab is named "byte
  // 9"; a stray 0xFF becomes "byte 255".
  if (length == 0 || lead < 0x20 || lead == 0x7F) {
    char code[24];
    std::snprintf(code, sizeof code, "byte %u", static_cast<unsigned>(lead));
    return code;
  }
  return text.substr(i, length);
}

}  // namespace

std::vector<HoistPlace> hoist_places(const std::string& text) {
  std::vector<HoistPlace> places;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length = sequence_length(text, i);
    const std::string written = written_form(text, i, length);
    // The test is the same as in written_form, so a character named by its code there appears as
    // U+FFFD in the caption.
    const std::string shown = length == 0 || lead < 0x20 || lead == 0x7F ? "\xEF\xBF\xBD" : text.substr(i, length);
    // An invalid byte has length 0 but still moves on by one, or the loop would never end. This
    // must come after the lines that read the character at `i`.
    i += std::max<size_t>(length, 1);
    // Only a single-byte character is looked up, so no part of a longer sequence can be taken for
    // a letter.
    const char letter = length == 1 ? flag_letter_of(static_cast<char>(lead)) : 0;
    if (letter != 0) {
      // The letter is kept as an index from 0, which draw_hoist uses for both the pictures and the
      // names; the other kinds carry -1.
      places.push_back(HoistPlace{HoistPlace::Kind::flag, letter - 'A', written, shown});
    } else if (written == " ") {
      places.push_back(HoistPlace{HoistPlace::Kind::gap, -1, written, shown});
    } else {
      places.push_back(HoistPlace{HoistPlace::Kind::no_flag, -1, written, shown});
    }
  }
  return places;
}

double hoist_width_pt() { return page_width_pt; }

double hoist_height_pt(const std::vector<HoistPlace>& places) {
  // For a flag, a space and a flag: 48 + 30 + 52 + 18 + 52 = 200 points.
  double height = 2 * margin_pt + caption_room_pt;
  for (const HoistPlace& place : places) height += place_height_pt(place);
  return height;
}

void draw_hoist(cairo_t* cr, const std::vector<HoistPlace>& places,
                const std::vector<std::optional<FlagPicture>>& flags) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  const double room = page_width_pt - 2 * margin_pt;
  // The caption: the text as given, with what cannot be shown as the replacement character.
  std::string caption;
  for (const HoistPlace& place : places) caption += place.shown;
  draw_text(cr, caption, margin_pt, margin_pt + caption_size_pt, caption_size_pt, true, room);
  // Starts below the top margin and the caption, the part hoist_height_pt counts before any place.
  double y = margin_pt + caption_room_pt;
  const double flag_w = flag_room_width_pt(flag_height_pt);
  const double text_x = margin_pt + flag_w + text_gap_pt;
  // With a flag room of about 42.67, the text starts at 78.67 and has 300 - 24 - 78.67, about
  // 197.33 points.
  const double text_room = page_width_pt - margin_pt - text_x;
  for (const HoistPlace& place : places) {
    const double middle = y + flag_height_pt / 2;
    // A gap matches neither branch: nothing is drawn for it and only `y` moves.
    if (place.kind == HoistPlace::Kind::flag) {
      const std::optional<FlagPicture>& flag = flags[static_cast<size_t>(place.letter)];
      // A letter whose picture is missing still gets its name beside the empty place.
      if (flag) draw_flag(cr, *flag, margin_pt, y, flag_height_pt);
      const std::string name = std::string(1, static_cast<char>('A' + place.letter)) + "  " +
                               flag_names[static_cast<size_t>(place.letter)];
      // The baseline goes a third of the text size below the middle, so that the capitals look
      // centred on the flag.
      draw_text(cr, name, text_x, middle + name_size_pt / 3, name_size_pt, true, text_room);
    } else if (place.kind == HoistPlace::Kind::no_flag) {
      // An empty, dashed place where the flag would fly, and the character in words.
      cairo_save(cr);
      cairo_set_source_rgb(cr, 0.4, 0.4, 0.4);
      cairo_set_line_width(cr, 0.8);
      const double dashes[] = {3.0, 2.0};
      cairo_set_dash(cr, dashes, 2, 0);
      cairo_rectangle(cr, margin_pt, y, flag_w, flag_height_pt);
      cairo_stroke(cr);
      cairo_restore(cr);
      draw_text(cr, "no flag for \"" + place.written + "\"", text_x, middle + note_size_pt / 3, note_size_pt, false,
                text_room);
    }
    // In the 200 point example `y` ends at 176, which leaves the bottom margin of 24.
    y += place_height_pt(place);
  }
}

}  // namespace flagbook
