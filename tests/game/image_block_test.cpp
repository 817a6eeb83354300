// save_image and put_image against the adapter model: round trips at every x mod 8, the block
// header, where a put lands, the intensity plane in two colours, and headers that lie.
#include <gtest/gtest.h>

#include <vector>

#include "game/graphics/image_block.h"
#include "game/graphics/primitives.h"
#include "game/graphics/video_setup.h"
#include "game/game_state.h"
#include "support/game_machine.h"

namespace game_test {
namespace {

struct ScreenCase {
  const char* name;
  pc::AdapterKind adapter;
  uint8_t letter;   // the adapter_code the set-up gives
  uint16_t planes;  // planes a saved block holds
};

const ScreenCase screen_cases[] = {
    {"vga_sixteen_colour", pc::AdapterKind::vga, 'E', 4},
    {"cga_two_colour", pc::AdapterKind::cga, 'C', 1},
    {"ega_mono_two_colour", pc::AdapterKind::ega_mono, 'E', 1},
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class ImageBlockTest : public testing::TestWithParam<ScreenCase> {
 protected:
  ImageBlockTest() : game({GetParam().adapter, true}) {}

  // Runs `body` with the video set up as the game sets it for this adapter.
  void run(const std::function<void()>& body) {
    game.run([&] {
      adapter_code = setup_video();
      ASSERT_EQ(adapter_code, GetParam().letter);
      body();
    });
  }

  bool sixteen_colour() const { return GetParam().planes == 4; }

  GameMachine game;
};

struct Rect {
  int16_t x1, y1, x2, y2;
};

std::vector<Rect> round_trip_rects() {
  std::vector<Rect> rects;
  for (int16_t shift = 0; shift < 8; ++shift) {
    for (int16_t width : std::initializer_list<int16_t>{1, 8, 9, 12, 17, 64}) {
      const int16_t x1 = static_cast<int16_t>(40 + shift);
      rects.push_back({x1, 37, static_cast<int16_t>(x1 + width - 1), 52});
    }
  }
  for (int16_t width : std::initializer_list<int16_t>{1, 7, 8, 9, 13, 640}) {
    rects.push_back({static_cast<int16_t>(640 - width), 180, 639, 199});
  }
  rects.push_back({0, 0, 639, 199});
  return rects;
}

TEST_P(ImageBlockTest, SaveThenPutLeavesTheScreenUnchanged) {
  run([&] {
    fill_screen_with_pattern(7);
    const pc::Frame before = game.frame();
    const pc::FarPtr buffer = allocate_far_bytes(65000);
    ASSERT_NE(buffer.seg, 0);
    for (const Rect& r : round_trip_rects()) {
      SCOPED_TRACE(testing::Message() << "rect " << r.x1 << "," << r.y1 << " - " << r.x2 << "," << r.y2);
      const uint16_t written = save_image(r.x1, r.y1, r.x2, r.y2, buffer);
      const uint32_t rows = static_cast<uint32_t>(r.y2 - r.y1 + 1);
      const uint32_t row_bytes = static_cast<uint32_t>((r.x2 - r.x1) / 8 + 1);
      EXPECT_EQ(written, 5 + GetParam().planes * rows * row_bytes);
      // Paint the rectangle over, so that the put has to restore every pixel of it.
      for (int16_t y = r.y1; y <= r.y2; ++y) draw_hline(r.x1, y, r.x2, y, (y & 1) ? 15 : 0);
      put_image(buffer, r.x1, r.y1);
      EXPECT_EQ(frame_differences(before, game.frame()), std::vector<std::string>{});
    }
  });
}

TEST_P(ImageBlockTest, HeaderOfATwelvePixelRectangleAtX3) {
  run([&] {
    const pc::FarPtr buffer = allocate_far_bytes(1000);
    const uint16_t written = save_image(3, 20, 14, 29, buffer);  // 12 wide, 10 high
    const ImageHeader header = read_image_header(buffer);
    EXPECT_EQ(header.height, 10);
    EXPECT_EQ(header.bytes_per_row, 2);
    EXPECT_EQ(header.last_mask, 0xF0);
    EXPECT_EQ(written, sixteen_colour() ? 5 + 4 * 2 * 10 : 5 + 2 * 10);
  });
}

// A block of one row of four pixels in the given colours, in the mode's own plane count.
void write_four_pixel_block(pc::FarPtr buffer, const uint8_t (&colors)[4], uint16_t planes) {
  write_image_header(buffer, ImageHeader{1, 1, 0xF0});
  for (uint16_t block = 0; block < planes; ++block) {
    const int plane = planes == 4 ? 3 - block : 0;
    uint8_t bits = 0;
    for (int i = 0; i < 4; ++i) {
      if ((colors[i] >> plane) & 1) bits = static_cast<uint8_t>(bits | (0x80 >> i));
    }
    pc::pokeb(pc::far_offset(buffer, static_cast<uint16_t>(5 + block)), bits);
  }
}

TEST_P(ImageBlockTest, PutAtX6OfAFourPixelImageChangesOnlyThoseFourPixels) {
  run([&] {
    fill_screen_with_pattern(11);
    const pc::Frame before = game.frame();
    const uint8_t colors[4] = {15, 0, 9, 6};
    const pc::FarPtr buffer = allocate_far_bytes(64);
    write_four_pixel_block(buffer, colors, GetParam().planes);
    put_image(buffer, 6, 21);
    const pc::Frame after = game.frame();
    for (int i = 0; i < 4; ++i) {
      const uint8_t expected = sixteen_colour() ? colors[i] : static_cast<uint8_t>(colors[i] & 1);
      EXPECT_EQ(pixel(after, 6 + i, 21), expected) << "pixel " << 6 + i;
    }
    pc::Frame masked = after;
    for (int i = 0; i < 4; ++i) masked.index[static_cast<size_t>(21 * 640 + 6 + i)] = pixel(before, 6 + i, 21);
    EXPECT_EQ(frame_differences(before, masked), std::vector<std::string>{});
  });
}

TEST_P(ImageBlockTest, AHeaderLargerThanTheScreenDrawsOnlyOnTheScreen) {
  run([&] {
    fill_screen_with_pattern(3);
    const pc::Frame before = game.frame();
    const pc::FarPtr buffer = allocate_far_bytes(64);
    write_image_header(buffer, ImageHeader{0xFFFF, 0xFFFF, 0x80});
    put_image(buffer, 600, 190);
    const pc::Frame after = game.frame();
    // Only the corner from (600, 190) on may change; rows that wrap or bytes past the right edge
    // must not land anywhere else.
    pc::Frame masked = after;
    for (int y = 190; y < 200; ++y) {
      for (int x = 600; x < 640; ++x) masked.index[static_cast<size_t>(y * 640 + x)] = pixel(before, x, y);
    }
    EXPECT_EQ(frame_differences(before, masked), std::vector<std::string>{});
  });
}

INSTANTIATE_TEST_SUITE_P(Screens, ImageBlockTest, testing::ValuesIn(screen_cases),
                         [](const testing::TestParamInfo<ScreenCase>& param_info) { return param_info.param.name; });

TEST(ImageBlockTwoColours, AFourPlaneBlockShowsItsIntensityPlane) {
  for (pc::AdapterKind kind : {pc::AdapterKind::cga, pc::AdapterKind::ega_mono}) {
    GameMachine game({kind, true});
    game.run([&] {
      adapter_code = setup_video();
      const pc::FarPtr buffer = allocate_far_bytes(64);
      // Pixels 0-3 colour 8 (intensity only), pixels 4-7 colour 7 (no intensity): by colour
      // bit 0 they would come out the other way round.
      write_image_header(buffer, ImageHeader{1, 1, 0xFF});
      const uint8_t planes_3_2_1_0[4] = {0xF0, 0x0F, 0x0F, 0x0F};
      for (uint16_t i = 0; i < 4; ++i) pc::pokeb(pc::far_offset(buffer, static_cast<uint16_t>(5 + i)), planes_3_2_1_0[i]);
      put_image(buffer, 80, 33);
      const pc::Frame after = game.frame();
      for (int i = 0; i < 8; ++i) EXPECT_EQ(pixel(after, 80 + i, 33), i < 4 ? 1 : 0) << "pixel " << i;
    });
  }
}

TEST(ImageBlockFormat, BytesPerRowAndLastByteMask) {
  struct Case {
    int16_t width;
    uint16_t bytes_per_row;
    uint8_t mask;
  };
  const Case cases[] = {{1, 1, 0x80}, {7, 1, 0xFE}, {8, 1, 0xFF}, {9, 2, 0x80}, {12, 2, 0xF0}, {640, 80, 0xFF}};
  for (const Case& c : cases) {
    EXPECT_EQ(image_bytes_per_row(c.width), c.bytes_per_row) << c.width;
    EXPECT_EQ(image_last_byte_mask(c.width), c.mask) << c.width;
  }
}

}  // namespace
}  // namespace game_test
