// The chart of the 26 flags on one page: each flag as the game draws it, with its letter, its
// code word and its meaning from the game's flag alphabet, two columns of thirteen.
#pragma once
#include <cairo.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "flagbook/flag_pictures.h"

namespace flagbook {

struct Paper {
  const char* name;
  double width_pt;
  double height_pt;
};
constexpr Paper a4_paper{"a4", 595.28, 841.89};
constexpr Paper letter_paper{"letter", 612.0, 792.0};

// a4 or letter (any case).
std::optional<Paper> paper_named(std::string_view name);

// Where the chart puts the flag of letter index n: its top-left corner and height in points.
struct FlagPlace {
  double x_pt;
  double y_pt;
  double height_pt;
};
FlagPlace chart_flag_place(const Paper& paper, int n);

// Draws the chart of `flags` (the 26 pictures, A to Z; a missing one leaves its place empty).
void draw_chart(cairo_t* cr, const Paper& paper, const std::vector<std::optional<FlagPicture>>& flags);

}  // namespace flagbook
