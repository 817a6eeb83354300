// Reading committed flag pictures back into fields.
#include "support/flag_reading.h"

#include <algorithm>
#include <vector>

#include "tools/flags/shapes_layout.h"
#include "tools/imaging/image_block.h"

namespace data_tools::testing {

// Turns a block of the shapes file into a picture, its pixels into flag fields, and those into
// tones or a bounding box. committed_shape cuts the block out between two neighbouring offsets and
// needs the file to reach only to the end of that picture. read_fields takes a decoded picture,
// and body_box measures the field map it returns; two_colour_tone works on one field at a time.
std::optional<IndexedImage> committed_shape(std::span<const std::uint8_t> shapes, int picture) {
  const std::size_t start = shape_offsets[static_cast<std::size_t>(picture)];
  const std::size_t end = shape_offsets[static_cast<std::size_t>(picture + 1)];
  if (shapes.size() < end) {
    return std::nullopt;
  }
  return decode_image_block(shapes.subspan(start, end - start));
}

FieldMap read_fields(const IndexedImage& picture) {
  FieldMap fields(picture.width(), picture.height(), Field::none);
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      switch (picture.at(x, y)) {
        case 15: fields.at(x, y) = Field::white; break;
        case 14: fields.at(x, y) = Field::yellow; break;
        case 1: fields.at(x, y) = Field::blue; break;
        case 4:
        case 12: fields.at(x, y) = Field::red; break;
        case 8: fields.at(x, y) = Field::outline; break;
        case 0: fields.at(x, y) = Field::black; break;
        default: fields.at(x, y) = Field::none; break;
      }
    }
  }
  // Black joined to the edge is background: flood it from every edge pixel.
  std::vector<std::pair<int, int>> pending;
  // Corners are queued twice, which does no harm: the second visit finds nothing left to clear.
  for (int x = 0; x < picture.width(); ++x) {
    pending.emplace_back(x, 0);
    pending.emplace_back(x, picture.height() - 1);
  }
  for (int y = 0; y < picture.height(); ++y) {
    pending.emplace_back(0, y);
    pending.emplace_back(picture.width() - 1, y);
  }
  while (!pending.empty()) {
    const auto [x, y] = pending.back();
    pending.pop_back();
    // The range check must come first, as neighbours are queued without one. A cleared pixel is no
    // longer black, so it spreads only once and the loop ends. Only side neighbours are queued: a
    // black field that meets the background just at a corner stays black.
    if (!fields.contains(x, y) || fields.at(x, y) != Field::black) {
      continue;
    }
    fields.at(x, y) = Field::none;
    pending.emplace_back(x + 1, y);
    pending.emplace_back(x - 1, y);
    pending.emplace_back(x, y + 1);
    pending.emplace_back(x, y - 1);
  }
  return fields;
}

Tone two_colour_tone(Field field) {
  switch (field) {
    case Field::white:
    case Field::yellow:
    case Field::outline:
      return Tone::light;
    case Field::blue:
    case Field::black:
      return Tone::dark;
    case Field::red:
      return Tone::texture;
    case Field::none:
      break;
  }
  return Tone::background;
}

FlagBox body_box(const FieldMap& fields) {
  // Starts inside out so that the first field pixel sets all four sides. With no such pixel it
  // stays so: a map 61 wide gives left 61 and right -1, thus a width() of -61.
  FlagBox box{fields.width(), fields.height(), -1, -1};
  for (int y = 0; y < fields.height(); ++y) {
    for (int x = 0; x < fields.width(); ++x) {
      const Field field = fields.at(x, y);
      if (field == Field::none || field == Field::outline) {
        continue;
      }
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

}  // namespace data_tools::testing
