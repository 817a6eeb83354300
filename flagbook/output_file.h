// Writing a drawing as PDF, SVG or PNG (by the output name's extension) through cairo: the bytes
// are made in memory and then land whole or not at all, never through a link, and never over a
// file that already stands there unless the user asked for that (--force).
#pragma once
#include <cairo.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace flagbook {

enum class OutputKind { pdf, svg, png };

// The kind the name's extension asks for (any case); nothing for another extension.
std::optional<OutputKind> output_kind(const std::filesystem::path& path);

// A PNG has this many pixels to a point (144 pixels to the inch).
constexpr double png_pixels_per_point = 2.0;

struct OutputRequest {
  std::filesystem::path path;
  OutputKind kind = OutputKind::pdf;
  double width_pt = 0;
  double height_pt = 0;
  bool replace = false;   // --force: an existing regular file may be replaced
};

// Why the file may not be written ("" when it may): something already stands there and
// `replace` is off, or what stands there is not a regular file.
std::string refusal_to_write(const OutputRequest& request);

// Draws with `draw` (in points, origin top left) on a page of the request's size and writes the
// file. False with `error` when it was refused or failed; nothing is then left at the path.
bool write_drawing(const OutputRequest& request, const std::function<void(cairo_t*)>& draw, std::string& error);

}  // namespace flagbook
