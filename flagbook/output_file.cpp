// Cairo surfaces for PDF, SVG and PNG made in memory, then written through the files library.
#include "flagbook/output_file.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <system_error>
#include <vector>

#include "files/atomic_file.h"

namespace flagbook {

namespace {

namespace fs = std::filesystem;

// Cairo's write callback; `closure` is the byte vector, which must outlive the surface. PDF and
// SVG surfaces write through it by themselves, and the PNG encoder is given it too.
cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* bytes = static_cast<std::vector<uint8_t>*>(closure);
  bytes->insert(bytes->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

std::string lower(std::string s) {
  // The parameter is unsigned because tolower is undefined for negative values other than EOF.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Draws on `surface` and finishes it; false with `error` when cairo reports a failure.
bool draw_on(cairo_surface_t* surface, const std::function<void(cairo_t*)>& draw, std::string& error) {
  cairo_t* cr = cairo_create(surface);
  draw(cr);
  cairo_show_page(cr);
  // A cairo context keeps its first error and ignores later drawing, so one look after the last
  // call covers all of `draw`. It has to come before the context is destroyed.
  const cairo_status_t drawn = cairo_status(cr);
  cairo_destroy(cr);
  if (drawn != CAIRO_STATUS_SUCCESS) {
    error = std::string("drawing failed: ") + cairo_status_to_string(drawn);
    return false;
  }
  return true;
}

}  // namespace

// Only the last extension counts: "chart.svg.PDF" is a PDF, and a file named just ".pdf" has no
// extension and gives nothing.
std::optional<OutputKind> output_kind(const fs::path& path) {
  const std::string extension = lower(path.extension().string());
  if (extension == ".pdf") return OutputKind::pdf;
  if (extension == ".svg") return OutputKind::svg;
  if (extension == ".png") return OutputKind::png;
  return std::nullopt;
}

std::string refusal_to_write(const OutputRequest& request) {
  std::error_code ec;
  // Looks at the link itself, not its target, so even a link that leads nowhere counts as
  // something standing there. With `ec` a failed look does not throw.
  const fs::file_status status = fs::symlink_status(request.path, ec);
  if (!fs::exists(status)) return {};
  if (!request.replace) return request.path.string() + " already exists (give --force to replace it)";
  return files::refusal_to_replace(request.path);
}

bool write_drawing(const OutputRequest& request, const std::function<void(cairo_t*)>& draw, std::string& error) {
  // Asked before any drawing, so a refused request costs no work.
  if (std::string refused = refusal_to_write(request); !refused.empty()) {
    error = refused;
    return false;
  }
  std::vector<uint8_t> bytes;
  cairo_surface_t* surface = nullptr;
  switch (request.kind) {
    case OutputKind::pdf:
      surface = cairo_pdf_surface_create_for_stream(append_bytes, &bytes, request.width_pt, request.height_pt);
      // No date of making: the same chart gives the same file.
      cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "flagbook");
      cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, "");
      break;
    case OutputKind::svg:
      surface = cairo_svg_surface_create_for_stream(append_bytes, &bytes, request.width_pt, request.height_pt);
      break;
    case OutputKind::png: {
      // Whole pixels are needed here: 100.3 points make 200.6, rounded to 201.
      const int width_px = static_cast<int>(std::lround(request.width_pt * png_pixels_per_point));
      const int height_px = static_cast<int>(std::lround(request.height_pt * png_pixels_per_point));
      surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_px, height_px);
      // Lets `draw` keep working in points, the same as for PDF and SVG, while the surface counts
      // pixels.
      cairo_surface_set_device_scale(surface, png_pixels_per_point, png_pixels_per_point);
      break;
    }
  }
  // The create calls return a surface in an error state rather than null, so the status is what
  // tells, and the failed surface may be destroyed like any other.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    error = std::string("cannot make the drawing: ") + cairo_status_to_string(cairo_surface_status(surface));
    cairo_surface_destroy(surface);
    return false;
  }
  bool drawn = draw_on(surface, draw, error);
  if (drawn && request.kind == OutputKind::png) {
    // Must come before the finish below, since a finished surface can no longer be encoded.
    const cairo_status_t written = cairo_surface_write_to_png_stream(surface, append_bytes, &bytes);
    if (written != CAIRO_STATUS_SUCCESS) {
      error = std::string("cannot encode the PNG: ") + cairo_status_to_string(written);
      drawn = false;
    }
  }
  // PDF and SVG write their remaining output at this point, so `bytes` is complete only
  // afterwards, and a late failure shows only in the status read next.
  cairo_surface_finish(surface);
  // Testing `drawn` first keeps an earlier error message from being overwritten.
  if (drawn && cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    error = std::string("cannot finish the drawing: ") + cairo_status_to_string(cairo_surface_status(surface));
    drawn = false;
  }
  cairo_surface_destroy(surface);
  // Up to here the work was in memory, so a failed drawing leaves the path untouched.
  if (!drawn) return false;
  // Checked again now that the bytes are ready: a file that appeared meanwhile is not replaced.
  if (std::string refused = refusal_to_write(request); !refused.empty()) {
    error = refused;
    return false;
  }
  return files::write_whole_file(request.path, bytes, error);
}

}  // namespace flagbook
