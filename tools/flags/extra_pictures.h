// The shapes file's pictures that are not letter flags: picture 0 for the quit dialog, 27 and 28.
#pragma once

#include "tools/imaging/palette.h"

namespace data_tools {

// Picture 0, 40 x 23 on the quit dialog's white window: the departure flag P flying from a mast,
// the signal that a ship is about to leave. 5 bytes a row, 115 bytes a plane.
IndexedImage quit_picture();

// Pictures 27 and 28, 24 x 12 on black (36 bytes a plane), which the game does not draw: an anchor
// and a sailing boat.
IndexedImage anchor_picture();
IndexedImage sailing_boat_picture();

}  // namespace data_tools
