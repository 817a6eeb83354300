// The chart's layout and drawing.
#include "flagbook/chart.h"

#include <algorithm>
#include <cctype>

#include "flagbook/flag_drawing.h"
#include "game/modes/flag_alphabet.h"

namespace flagbook {

namespace {

// Lays out the flag chart as a grid and paints it with cairo, with sizes in points and y growing
// downwards. draw_chart asks chart_flag_place for each letter's place, draws the picture if there
// is one and sets two lines of text beside it. The grid is worked out from the paper's size alone,
// so any paper gets the same columns and rows. paper_named turns a typed paper name into one of
// the two known papers.
constexpr double chart_margin_pt = 36.0;
constexpr double title_room_pt = 44.0;
constexpr int chart_columns = 2;
// Rounds up, so an odd count would put the extra letter in the first column: (26 + 1) / 2 gives 13
// rows.
constexpr int chart_rows = (letter_count + chart_columns - 1) / chart_columns;
constexpr double row_gap_pt = 10.0;
constexpr double chart_text_gap_pt = 10.0;
constexpr double title_size_pt = 17.0;
constexpr double subtitle_size_pt = 9.5;
constexpr double chart_name_size_pt = 13.0;
constexpr double meaning_size_pt = 9.0;

// The title room is taken off once, above both columns. On A4: (841.89 - 72 - 44) / 13, about
// 55.84 points.
double row_height_pt(const Paper& paper) { return (paper.height_pt - 2 * chart_margin_pt - title_room_pt) / chart_rows; }

double column_width_pt(const Paper& paper) { return (paper.width_pt - 2 * chart_margin_pt) / chart_columns; }

}  // namespace

std::optional<Paper> paper_named(std::string_view name) {
  std::string lower(name);
  // std::tolower is undefined for a negative value other than EOF, so each character goes through
  // unsigned char first.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower == a4_paper.name) return a4_paper;
  if (lower == letter_paper.name) return letter_paper;
  return std::nullopt;
}

FlagPlace chart_flag_place(const Paper& paper, int n) {
  // Letters run down the first column, then down the second: with 13 rows, N (n = 13) gets column
  // 1, row 0.
  const int column = n / chart_rows;
  const int row = n % chart_rows;
  const double row_h = row_height_pt(paper);
  return FlagPlace{chart_margin_pt + column * column_width_pt(paper), chart_margin_pt + title_room_pt + row * row_h + row_gap_pt / 2,
                   row_h - row_gap_pt};
}

void draw_chart(cairo_t* cr, const Paper& paper, const std::vector<std::optional<FlagPicture>>& flags) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  const double text_width = paper.width_pt - 2 * chart_margin_pt;
  draw_text(cr, "The letter flags", chart_margin_pt, chart_margin_pt + title_size_pt, title_size_pt, true, text_width);
  draw_text(cr, "Each flag flown alone: its letter, its code word and its meaning.", chart_margin_pt,
            chart_margin_pt + title_size_pt + 6 + subtitle_size_pt, subtitle_size_pt, false, text_width);
  for (int n = 0; n < letter_count; ++n) {
    const FlagPlace place = chart_flag_place(paper, n);
    // The text starts after the full flag room even when a picture is narrower or missing, which
    // keeps the names in a column aligned.
    double flag_w = flag_room_width_pt(place.height_pt);
    const std::optional<FlagPicture>& flag = flags[static_cast<size_t>(n)];
    if (flag) {
      draw_flag(cr, *flag, place.x_pt, place.y_pt, place.height_pt);
      flag_w = std::max(flag_w, flag_width_pt(*flag, place.height_pt));
    }
    const double text_x = place.x_pt + flag_w + chart_text_gap_pt;
    // One gap separates flag and text, the other keeps the text off the next column.
    const double room = column_width_pt(paper) - flag_w - 2 * chart_text_gap_pt;
    const std::string name = std::string(1, static_cast<char>('A' + n)) + "  " + flag_names[static_cast<size_t>(n)];
    const double middle = place.y_pt + place.height_pt / 2;
    draw_text(cr, name, text_x, middle - 3, chart_name_size_pt, true, room);
    draw_text(cr, flag_meanings[static_cast<size_t>(n)], text_x, middle + 3 + meaning_size_pt, meaning_size_pt, false, room);
  }
}

}  // namespace flagbook
