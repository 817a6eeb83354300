// Scaling of screen pictures to the monitor's pixel aspect, with the colours of either mode.
#include "tools/preview/monitor_view.h"

namespace data_tools {

// Enlarges each palette-index pixel to a solid block of RGB, so that a 640 x 200 screen becomes
// 3200 x 2400, which is 4:3.
RgbImage monitor_view(const IndexedImage& screen, ColourMode mode) {
  RgbImage view(screen.width() * kMonitorPixelWidth, screen.height() * kMonitorPixelHeight);
  for (int y = 0; y < screen.height(); ++y) {
    for (int x = 0; x < screen.width(); ++x) {
      // The remainder keeps the index inside kPaletteRgb, whatever value the picture holds.
      std::uint8_t colour = static_cast<std::uint8_t>(screen.at(x, y) % kPaletteSize);
      if (mode == ColourMode::two_colours) {
        // Reduced to an index, not an RGB value, so both modes share the lookup below.
        colour = shows_white_in_two_colours(colour) ? index_of(Colour::white) : index_of(Colour::black);
      }
      const Rgb rgb = kPaletteRgb[colour];
      for (int dy = 0; dy < kMonitorPixelHeight; ++dy) {
        for (int dx = 0; dx < kMonitorPixelWidth; ++dx) {
          view.at(x * kMonitorPixelWidth + dx, y * kMonitorPixelHeight + dy) = rgb;
        }
      }
    }
  }
  return view;
}

}  // namespace data_tools
