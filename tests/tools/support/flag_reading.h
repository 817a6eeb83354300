// Reading the committed flag pictures back into the fields a viewer sees: which pixels are
// background, outline, or one of the five flag colours.
#pragma once

#include <optional>
#include <span>

#include "tools/flags/flag_geometry.h"
#include "tools/imaging/palette.h"

namespace data_tools::testing {

// The committed shapes file's picture n, decoded; nothing if it does not decode.
std::optional<IndexedImage> committed_shape(std::span<const std::uint8_t> shapes, int picture);

// Fields of a decoded flag picture by colour: 15 white, 14 yellow, 1 blue, 4 and 12 red, 8 outline;
// a 0 pixel is background when it is joined to the picture's edge through 0 pixels, else a black
// field. Any other colour reads as Field::none as well, so stray colours show up as holes.
FieldMap read_fields(const IndexedImage& picture);

// How a field looks in the two-colour mode: light, dark, or (red) the checkerboard's mid-grey.
enum class Tone { light, dark, texture, background };
Tone two_colour_tone(Field field);

struct FlagBox {
  int left = 0;
  int top = 0;
  int right = 0;   // inclusive
  int bottom = 0;  // inclusive
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

// The bounding box of all flag fields (the outline not included).
FlagBox body_box(const FieldMap& fields);

}  // namespace data_tools::testing
