// The designs of the 26 letter flags of the International Code of Signals, and their pictures.
#pragma once

#include <span>

#include "tools/flags/flag_geometry.h"
#include "tools/imaging/palette.h"

namespace data_tools {

// The designs A..Z, in letter order.
std::span<const FlagDesign> flag_designs();

// Field of every pixel of the 60 x 30 flag picture (outline and background included).
FieldMap flag_fields(const FlagDesign& design);

// The palette colour in which a field is drawn at picture position (x, y): white 15, yellow 14,
// blue 1, black 0, red as the 4/12 checkerboard, outline 8, outside the flag 0 (the game's flags
// stand on black).
std::uint8_t field_colour(Field field, int x, int y);

// The finished picture of a flag.
IndexedImage flag_picture(const FlagDesign& design);

}  // namespace data_tools
