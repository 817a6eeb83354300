// Pictures traced into smooth curves (libpotrace) and written as SVG, and as PDF through cairo:
// the ink's outline, filled in the export's colours, at the export's scale and pixel aspect.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "export/bitmap_output.h"

namespace ps_export {

// One closed curve of the outline, in picture pixels (x right, y down from the top left).
struct OutlinePoint {
  double x = 0;
  double y = 0;
};
struct OutlineSegment {
  bool corner = false;     // two straight lines, through `via` to `end`
  OutlinePoint control1;   // a cubic curve: control points and end (control1 unused for a corner)
  OutlinePoint control2;   // the corner's `via` point
  OutlinePoint end;
};
struct OutlineCurve {
  std::vector<OutlineSegment> segments;  // closed: the curve starts at the last segment's end
};
// The whole outline. Holes are curves of their own, so it is filled by the even-odd rule.
struct Outline {
  std::vector<OutlineCurve> curves;
};

// The outline of every pixel that is not paper, without dropping even a single pixel. False
// only when tracing fails (out of memory).
bool trace_outline(const Bitmap& bitmap, Outline& outline);

// The SVG text of the traced picture: width and height as the PNG export's, on the viewer's white
// paper with --colours (else on nothing), ink in the viewer's black.
std::string traced_svg_text(const Bitmap& bitmap, const Outline& outline, const Style& style);

// Writes the traced picture as a one-page PDF of the PNG's size in points, whole or not at all.
// False with `error` when it could not be written.
bool write_traced_pdf(const std::filesystem::path& path, const Bitmap& bitmap, const Outline& outline,
                      const Style& style, std::string& error);

}  // namespace ps_export
