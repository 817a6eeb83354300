// Reading of text-art pictures into palette indices.
#include "tools/imaging/colour_art.h"

#include <stdexcept>
#include <string>

namespace data_tools {
namespace {

// Turns text art into an image of palette indices, one character per pixel. parse_colour_art takes
// the width from the first row and passes each character with its position to colour_of_symbol,
// where only the signal red depends on that position. Bad input throws, so no partial image is
// returned.
std::uint8_t colour_of_symbol(char symbol, int x, int y) {
  switch (symbol) {
    case '.':
    case 'K':
      return index_of(Colour::black);
    case 'B':
      return index_of(Colour::blue);
    case 'G':
      return index_of(Colour::green);
    case 'N':
      return index_of(Colour::brown);
    case 'L':
      return index_of(Colour::light_grey);
    case 'D':
      return index_of(Colour::dark_grey);
    case 'Y':
      return index_of(Colour::yellow);
    case 'W':
      return index_of(Colour::white);
    case 'R':
      return signal_red_at(x, y);
    default:
      throw std::invalid_argument(std::string("unknown colour symbol '") + symbol + "' in picture art");
  }
}

}  // namespace

IndexedImage parse_colour_art(std::span<const std::string_view> rows) {
  // Tested first because the width is read from the front row.
  if (rows.empty() || rows.front().empty()) {
    throw std::invalid_argument("empty picture art");
  }
  const auto width = static_cast<int>(rows.front().size());
  IndexedImage image(width, static_cast<int>(rows.size()));
  for (int y = 0; y < image.height(); ++y) {
    const std::string_view row = rows[static_cast<std::size_t>(y)];
    // Checked before the row is indexed up to width; a longer row is refused too.
    if (static_cast<int>(row.size()) != width) {
      throw std::invalid_argument("picture art row " + std::to_string(y) + " has a different length");
    }
    for (int x = 0; x < width; ++x) {
      image.at(x, y) = colour_of_symbol(row[static_cast<std::size_t>(x)], x, y);
    }
  }
  return image;
}

}  // namespace data_tools
