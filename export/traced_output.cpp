// Tracing pictures into curves and writing them as SVG and PDF (see traced_output.h).
#include "export/traced_output.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <potracelib.h>

#include <cstdio>
#include <memory>

#include "files/atomic_file.h"

namespace ps_export {

namespace {

// Taken from the type because the tracer's word differs in size between platforms, for example 64
// bits on 64-bit Linux.
constexpr int WordBits = static_cast<int>(sizeof(potrace_word) * 8);
// Corners stay sharp where the outline turns more sharply than this (the tracer's measure, from 0:
// every turn a corner, to 4/3: none). A little below the tracer's usual 1 keeps more of a small
// picture's corners, so that the curves stay closer to its pixels.
constexpr double CornerThreshold = 0.8;

// The tracer's objects must go back through its own free functions. Held in unique_ptr with these
// deleters, they are released on every return from trace_outline.
struct ParamDeleter {
  void operator()(potrace_param_t* p) const { potrace_param_free(p); }
};
struct StateDeleter {
  void operator()(potrace_state_t* s) const { potrace_state_free(s); }
};

OutlinePoint point(const potrace_dpoint_t& p) { return OutlinePoint{p.x, p.y}; }

// A number as SVG writes it: at most three decimals, without trailing zeros.
std::string number(double value) {
  // Only zeros after the point are removed, as the point itself stops the loop: 2.500 gives "2.5"
  // and 100.000 gives "100". A tiny negative such as -0.0001 prints as "-0.000", is cut to "-0"
  // and ends as "0".
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", value);
  std::string out = text;
  while (!out.empty() && out.back() == '0') out.pop_back();
  if (!out.empty() && out.back() == '.') out.pop_back();
  if (out == "-0") out = "0";
  return out;
}

std::string pair(const OutlinePoint& p) { return number(p.x) + " " + number(p.y); }

// Splits 0xRRGGBB into cairo's range of 0 to 1: 0xFF8000 becomes 1, about 0.502 and 0.
void set_rgb(cairo_t* cr, uint32_t rgb) {
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

// Cairo calls this for each piece of the PDF. A short write is returned as an error, which then
// stays in the surface's status, where write_traced_pdf finds it.
cairo_status_t write_to_file(void* closure, const unsigned char* data, unsigned int length) {
  std::FILE* stream = static_cast<std::FILE*>(closure);
  return std::fwrite(data, 1, length, stream) == length ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

// Packs the picture into the tracer's bitmap, traces it and copies the curves out. The outline is
// cleared first, so an empty picture succeeds with no curves and nothing of an earlier outline
// remains.
bool trace_outline(const Bitmap& bitmap, Outline& outline) {
  outline.curves.clear();
  if (bitmap.width <= 0 || bitmap.height <= 0) return true;
  // Words in a row, rounded up: with 64-bit words a width of 64 takes one and a width of 65 takes
  // two.
  const int dy = (bitmap.width + WordBits - 1) / WordBits;
  std::vector<potrace_word> words(static_cast<size_t>(dy) * static_cast<size_t>(bitmap.height), 0);
  // Scanline 0 is the picture's top row, so the curves come out in the picture's own coordinates.
  for (int y = 0; y < bitmap.height; ++y) {
    for (int x = 0; x < bitmap.width; ++x) {
      if (bitmap.at(x, y) == paper) continue;
      // The leftmost pixel is the highest bit of its word. With 64-bit words, x = 70 falls in word
      // 1 and is shifted by 63 - 6 = 57.
      words[static_cast<size_t>(y) * static_cast<size_t>(dy) + static_cast<size_t>(x / WordBits)] |=
          potrace_word{1} << (WordBits - 1 - x % WordBits);
    }
  }
  // `map` only points into `words`, which must therefore stay alive and unresized until the trace
  // is done.
  potrace_bitmap_t map{bitmap.width, bitmap.height, dy, words.data()};
  const std::unique_ptr<potrace_param_t, ParamDeleter> param(potrace_param_default());
  if (!param) return false;
  param->turdsize = 0;  // keep every speck: a single pixel is part of the picture
  param->alphamax = CornerThreshold;
  const std::unique_ptr<potrace_state_t, StateDeleter> state(potrace_trace(param.get(), &map));
  // A failed trace may return no state at all or one whose status is not OK.
  if (!state || state->status != POTRACE_STATUS_OK) return false;
  // The points are copied because the state is freed on return. Whether a path is a hole is not
  // noted, as the even-odd fill settles that.
  for (const potrace_path_t* path = state->plist; path != nullptr; path = path->next) {
    const potrace_curve_t& curve = path->curve;
    // A curve kept in the outline has at least one segment. Both writers depend on this when they
    // call segments.back() for the starting point.
    if (curve.n <= 0) continue;
    OutlineCurve out;
    for (int i = 0; i < curve.n; ++i) {
      OutlineSegment segment;
      segment.corner = curve.tag[i] == POTRACE_CORNER;
      segment.control1 = point(curve.c[i][0]);
      segment.control2 = point(curve.c[i][1]);
      segment.end = point(curve.c[i][2]);
      out.segments.push_back(segment);
    }
    outline.curves.push_back(std::move(out));
  }
  return true;
}

// The viewBox is in picture pixels, so the curves need no scaling. Width and height carry the
// scale: 100 by 50 pixels with blocks of 2 by 3 show as 200 by 150, and preserveAspectRatio "none"
// allows that uneven stretch.
std::string traced_svg_text(const Bitmap& bitmap, const Outline& outline, const Style& style) {
  const int shown_w = bitmap.width * style.block_w();
  const int shown_h = bitmap.height * style.block_h();
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(shown_w) + "\" height=\"" +
                    std::to_string(shown_h) + "\" viewBox=\"0 0 " + std::to_string(bitmap.width) + " " +
                    std::to_string(bitmap.height) + "\" preserveAspectRatio=\"none\">\n";
  if (style.colours) {
    svg += "<rect width=\"" + std::to_string(bitmap.width) + "\" height=\"" + std::to_string(bitmap.height) +
           "\" fill=\"" + hex_colour(paper_rgb()) + "\"/>\n";
  }
  // All curves go into one path. The even-odd rule cuts holes only within a path; as separate
  // paths the holes would be filled with ink.
  std::string d;
  for (const OutlineCurve& curve : outline.curves) {
    d += "M" + pair(curve.segments.back().end);
    for (const OutlineSegment& s : curve.segments) {
      if (s.corner) {
        d += "L" + pair(s.control2) + " " + pair(s.end);
      } else {
        d += "C" + pair(s.control1) + " " + pair(s.control2) + " " + pair(s.end);
      }
    }
    d += "Z";
  }
  // A picture that is all paper gets no path element.
  if (!d.empty()) svg += "<path fill=\"" + hex_colour(ink_rgb()) + "\" fill-rule=\"evenodd\" d=\"" + d + "\"/>\n";
  svg += "</svg>\n";
  return svg;
}

// Draws through cairo into the AtomicFile's stream. Each early return leaves the file uncommitted,
// and its destructor then removes the temporary file.
bool write_traced_pdf(const std::filesystem::path& path, const Bitmap& bitmap, const Outline& outline,
                      const Style& style, std::string& error) {
  files::AtomicFile file(path);
  if (!file.is_open()) {
    error = file.error();
    return false;
  }
  const double block_w = style.block_w();
  const double block_h = style.block_h();
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(write_to_file, file.stream(), bitmap.width * block_w, bitmap.height * block_h);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "ps-export");
  cairo_t* cr = cairo_create(surface);
  // From here on coordinates are picture pixels. The page was sized before in points, one point
  // for each unit of block width or height.
  cairo_scale(cr, block_w, block_h);
  if (style.colours) {
    set_rgb(cr, paper_rgb());
    cairo_rectangle(cr, 0, 0, bitmap.width, bitmap.height);
    // Filling also empties cairo's current path, so the paper's rectangle does not become part of
    // the ink outline, where even-odd would invert it.
    cairo_fill(cr);
  }
  // The curves gather in one cairo path and are filled together below, so that holes stay open.
  for (const OutlineCurve& curve : outline.curves) {
    const OutlinePoint& start = curve.segments.back().end;
    cairo_move_to(cr, start.x, start.y);
    for (const OutlineSegment& s : curve.segments) {
      if (s.corner) {
        cairo_line_to(cr, s.control2.x, s.control2.y);
        cairo_line_to(cr, s.end.x, s.end.y);
      } else {
        cairo_curve_to(cr, s.control1.x, s.control1.y, s.control2.x, s.control2.y, s.end.x, s.end.y);
      }
    }
    cairo_close_path(cr);
  }
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  set_rgb(cr, ink_rgb());
  cairo_fill(cr);
  // Cairo keeps the first error and ignores later drawing, so one check after all the calls is
  // enough. It has to be read before the context is destroyed.
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  // Finishing writes out the rest of the PDF, so it must come before the surface's status is read
  // and before commit() closes the stream.
  cairo_surface_finish(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    error = "cannot write " + path.string() + ": " + cairo_status_to_string(status);
    return false;  // the AtomicFile leaves nothing behind
  }
  if (!file.commit()) {
    error = file.error();
    return false;
  }
  return true;
}

}  // namespace ps_export
