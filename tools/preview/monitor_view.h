// How a picture of the 640 x 200 screen looks on a 4:3 monitor, in either colour mode.
#pragma once

#include "tools/imaging/palette.h"
#include "tools/preview/png_file.h"

namespace data_tools {

enum class ColourMode { sixteen_colours, two_colours };

// On a 4:3 monitor a pixel of the 640 x 200 modes is 5/12 as wide as it is tall, so each pixel
// becomes a block of 5 x 12 preview pixels.
constexpr int kMonitorPixelWidth = 5;
constexpr int kMonitorPixelHeight = 12;

// The RGB view of a screen picture: the standard palette in 16 colours; in two colours only the
// intensity plane, white where it is set.
RgbImage monitor_view(const IndexedImage& screen, ColourMode mode);

}  // namespace data_tools
