// Where the picture goes in the window, how the mouse maps back onto the driver's grid, and the
// software renderer's one-pass sharp scaling.
#include "host/sdl/picture_layout.h"
#include "host/sdl/sharp_scaler.h"

#include <gtest/gtest.h>

namespace host::sdl {
namespace {

TEST(PictureLayout, FillsTheLargestCentredFourByThreeRectangle) {
  struct Case {
    Size output;
    Rect shown;
  };
  const Case cases[] = {
      {{960, 720}, {0, 0, 960, 720}},     {{1920, 1080}, {240, 0, 1440, 1080}}, {{800, 800}, {0, 100, 800, 600}},
      {{1001, 600}, {100, 0, 800, 600}},  {{321, 240}, {0, 0, 320, 240}},       {{0, 0}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(picture_rect(c.output), c.shown) << c.output.w << "x" << c.output.h;
  }
}

TEST(PictureLayout, IntermediateIsTheSmallestWholeScaleThatReachesTheShownSize) {
  struct Case {
    Size source;
    Size shown;
    int max_side;
    Size sharp;
  };
  const Case cases[] = {
      {{640, 200}, {960, 720}, 8192, {1280, 800}},   // 640 x 200 in the default window: 2 x 4
      {{320, 200}, {960, 720}, 8192, {960, 800}},    // 320 x 200: 3 x 4
      {{640, 200}, {640, 480}, 8192, {640, 600}},    // already wide enough: 1 across
      {{640, 200}, {1440, 1080}, 8192, {1920, 1200}},
      {{640, 200}, {300, 100}, 8192, {640, 200}},    // never below the source
      {{640, 200}, {4000, 3000}, 2048, {1920, 2000}},  // capped by the renderer's largest texture
  };
  for (const Case& c : cases) {
    EXPECT_EQ(intermediate_size(c.source, c.shown, c.max_side), c.sharp) << c.shown.w << "x" << c.shown.h;
  }
}

TEST(PictureLayout, WindowSizeFollowsTheScaleOrFitsTheDesktop) {
  EXPECT_EQ(window_size_for_scale(0, Size{}), (Size{960, 720}));
  EXPECT_EQ(window_size_for_scale(0, Size{2560, 1400}), (Size{960, 720}));
  EXPECT_EQ(window_size_for_scale(0, Size{1024, 700}), (Size{640, 480}));
  EXPECT_EQ(window_size_for_scale(0, Size{300, 200}), (Size{640, 480}));  // never below min_scale
  EXPECT_EQ(window_size_for_scale(2, Size{300, 200}), (Size{640, 480}));
  EXPECT_EQ(window_size_for_scale(5, Size{}), (Size{1600, 1200}));
}

TEST(PictureLayout, MousePositionComesFromThePlacedPicture) {
  const Rect letterboxed = picture_rect(Size{1920, 1080});  // {240, 0, 1440, 1080}
  struct Case {
    int x;
    int y;
    Point driver;
  };
  const Case cases[] = {
      {240, 0, {0, 0}},         {1679, 1079, {639, 199}}, {960, 540, {320, 100}},
      {0, 0, {0, 0}},           {1919, 500, {639, 92}},   {239, 1080, {0, 199}},
      {241, 4, {0, 0}},         {243, 6, {1, 1}},         {-50, -50, {0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(driver_position(letterboxed, c.x, c.y), c.driver) << c.x << "," << c.y;
  }
}

TEST(PictureLayout, EveryDriverPositionIsReachedWhereItIsShown) {
  // For several window sizes, the window pixel at the centre of each driver cell maps back to
  // that cell, across and down, so the pointer lands where the user points.
  for (Size output : {Size{960, 720}, Size{1600, 700}, Size{640, 480}, Size{1366, 768}, Size{700, 900}}) {
    const Rect shown = picture_rect(output);
    for (int dx = 0; dx < 640; ++dx) {
      const int x = shown.x + (2 * dx + 1) * shown.w / 1280;
      ASSERT_EQ(driver_position(shown, x, shown.y).x, dx) << output.w << "x" << output.h;
    }
    for (int dy = 0; dy < 200; ++dy) {
      const int y = shown.y + (2 * dy + 1) * shown.h / 400;
      ASSERT_EQ(driver_position(shown, shown.x, y).y, dy) << output.w << "x" << output.h;
    }
  }
}

TEST(PictureLayout, SamplingAShownPictureGivesItBack) {
  // A frame scaled into a letterboxed output by nearest neighbour (sampled at pixel centres, as
  // a renderer does) comes back unchanged, even at a scale that is not a whole number.
  for (Size frame : {Size{640, 200}, Size{320, 200}}) {
    std::vector<uint32_t> pixels(static_cast<size_t>(frame.w * frame.h));
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
    const Size output{1100, 700};
    const Rect shown = picture_rect(output);
    std::vector<uint32_t> image(static_cast<size_t>(output.w * output.h), 0xFF000000u);
    for (int y = 0; y < shown.h; ++y) {
      for (int x = 0; x < shown.w; ++x) {
        const int fx = (2 * x + 1) * frame.w / (2 * shown.w);
        const int fy = (2 * y + 1) * frame.h / (2 * shown.h);
        image[static_cast<size_t>((shown.y + y) * output.w + shown.x + x)] =
            0xFF000000u | pixels[static_cast<size_t>(fy * frame.w + fx)];
      }
    }
    EXPECT_EQ(sample_picture(image, output, frame), pixels) << frame.w;
  }
  EXPECT_EQ(sample_picture({}, Size{10, 10}, Size{2, 2}), (std::vector<uint32_t>(4, 0)));
}

// Scaled to the shown sizes of the window's whole scales and of common fullscreen desktops, every
// display pixel's centre keeps its colour; at the source size the picture is unchanged.
TEST(SharpScaler, KeepsEveryPixelsColourAtItsCentre) {
  const Size sources[] = {{640, 200}, {320, 200}};
  const Size shown_sizes[] = {{960, 720}, {640, 480}, {1280, 960}, {1440, 1080}, {1600, 1200}};
  for (Size source : sources) {
    std::vector<uint32_t> pixels(static_cast<size_t>(source.w) * static_cast<size_t>(source.h));
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | static_cast<uint32_t>((i * 2654435761u) & 0xFFFFFFu);
    for (Size shown : shown_sizes) {
      std::vector<uint32_t> out(static_cast<size_t>(shown.w) * static_cast<size_t>(shown.h));
      SharpScaler scaler;
      scaler.scale(pixels.data(), source, shown, out.data(), shown.w);
      std::vector<uint32_t> output(out.size());
      for (size_t i = 0; i < out.size(); ++i) output[i] = out[i] & 0xFFFFFFu;
      std::vector<uint32_t> expected(pixels.size());
      for (size_t i = 0; i < pixels.size(); ++i) expected[i] = pixels[i] & 0xFFFFFFu;
      EXPECT_EQ(sample_picture(output, shown, source), expected) << source.w << " to " << shown.w << "x" << shown.h;
    }
    std::vector<uint32_t> same(pixels.size());
    SharpScaler scaler;
    scaler.scale(pixels.data(), source, source, same.data(), source.w);
    EXPECT_EQ(same, pixels);
  }
  EXPECT_EQ(blend(0xFF000000u, 0xFFFFFFFFu, 128), 0xFF7F7F7Fu);
  EXPECT_EQ(blend(0xFF102030u, 0xFFFFFFFFu, 0), 0xFF102030u);
}

}  // namespace
}  // namespace host::sdl
