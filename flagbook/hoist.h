// A text as a hoist of flags, read from top to bottom: each letter's flag as the game draws it
// (lower case as upper, as the game's flag writer reads it), with its letter and code word; a
// space leaves a gap, and whatever has no flag is named in words where its flag would be.
#pragma once
#include <cairo.h>

#include <optional>
#include <string>
#include <vector>

#include "flagbook/flag_pictures.h"

namespace flagbook {

// One place of the hoist: a letter index (0 to 25), a gap, or a character without a flag (one
// UTF-8 sequence, or one byte that starts none).
struct HoistPlace {
  enum class Kind { flag, gap, no_flag } kind;
  int letter = -1;
  std::string written;   // the character as the hoist names it: itself, or "byte N"
  std::string shown;     // the character in the caption (valid UTF-8)
};

std::vector<HoistPlace> hoist_places(const std::string& text);

constexpr size_t max_hoist_places = 60;

// The page size the hoist of `places` takes, in points.
double hoist_width_pt();
double hoist_height_pt(const std::vector<HoistPlace>& places);

// Draws the hoist of `places` under a caption of the text, with `flags` (the 26 pictures, A to Z).
void draw_hoist(cairo_t* cr, const std::vector<HoistPlace>& places,
                const std::vector<std::optional<FlagPicture>>& flags);

}  // namespace flagbook
