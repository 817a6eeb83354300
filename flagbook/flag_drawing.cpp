// Flag pictures as runs of rectangles, and text that fits its room.
#include "flagbook/flag_drawing.h"

namespace flagbook {

namespace {

// Draws pixel pictures and single lines of text onto a cairo context at sizes given in points. A
// picture is scaled from its height: the height of one pixel follows from the row count, and its
// width from the 5 to 12 shape of a screen pixel. The width functions use the same scale as
// draw_flag, so a layout can reserve room before drawing. The drawing functions save and restore
// cairo's graphics state, so colours, line widths and fonts set here do not leak to the caller.
constexpr double outline_pt = 0.6;
constexpr int room_width_px = 64;
constexpr int room_height_px = 30;
constexpr double outline_grey = 0.25;

void set_rgb(cairo_t* cr, uint32_t rgb) {
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

}  // namespace

double flag_width_pt(const FlagPicture& picture, double height_pt) {
  // Divides by the picture's row count, so the picture must not be empty; letter_flag gives none
  // with a height of 0.
  const double pixel_h = height_pt / picture.height_px;
  return picture.width_px * pixel_h * screen_pixel_width / screen_pixel_height;
}

double flag_room_width_pt(double height_pt) {
  // At 48 points: 48 / 30 * 64 * 5 / 12, about 42.67.
  return height_pt / room_height_px * room_width_px * screen_pixel_width / screen_pixel_height;
}

void draw_flag(cairo_t* cr, const FlagPicture& picture, double x, double y, double height_pt) {
  if (picture.width_px == 0 || picture.height_px == 0) return;
  const double pixel_h = height_pt / picture.height_px;
  const double pixel_w = pixel_h * screen_pixel_width / screen_pixel_height;
  cairo_save(cr);
  // Neighbouring runs share their edges exactly: no seams between them.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  for (int row = 0; row < picture.height_px; ++row) {
    int start = 0;
    // Joins equal neighbours in a row into one rectangle. A run ends where either the colour or
    // the drawn state changes, and undrawn runs are skipped so that the paper shows through.
    while (start < picture.width_px) {
      const bool drawn = picture.drawn_at(start, row);
      const uint8_t colour = picture.colour_at(start, row);
      int end = start + 1;
      while (end < picture.width_px && picture.drawn_at(end, row) == drawn && picture.colour_at(end, row) == colour) ++end;
      if (drawn) {
        set_rgb(cr, screen_rgb(colour));
        cairo_rectangle(cr, x + start * pixel_w, y + row * pixel_h, (end - start) * pixel_w, pixel_h);
        cairo_fill(cr);
      }
      start = end;
    }
  }
  // Brings the caller's antialiasing back before the outline is stroked.
  cairo_restore(cr);
  cairo_save(cr);
  cairo_set_source_rgb(cr, outline_grey, outline_grey, outline_grey);
  cairo_set_line_width(cr, outline_pt);
  // A stroke is centred on its path, so moving the path out by half the line width makes the
  // line's inner edge meet the picture instead of covering its border pixels.
  const double half = outline_pt / 2;
  cairo_rectangle(cr, x - half, y - half, picture.width_px * pixel_w + outline_pt, height_pt + outline_pt);
  cairo_stroke(cr);
  cairo_restore(cr);
}

double draw_text(cairo_t* cr, const std::string& text, double x, double y, double size_pt, bool bold,
                 double max_width_pt) {
  cairo_save(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size_pt);
  cairo_text_extents_t extents{};
  cairo_text_extents(cr, text.c_str(), &extents);
  // Text 300 points wide in a room of 200 is set at two thirds of its size. It is measured again
  // because the returned width must be that of the new size.
  if (extents.x_advance > max_width_pt && extents.x_advance > 0) {
    cairo_set_font_size(cr, size_pt * max_width_pt / extents.x_advance);
    cairo_text_extents(cr, text.c_str(), &extents);
  }
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
  cairo_restore(cr);
  return extents.x_advance;
}

}  // namespace flagbook
