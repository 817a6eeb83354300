// The PNG writer: every kind of picture reads back pixel for pixel (block for block), stored in
// the fewest bits that hold its palette or as RGB when opaque; malformed pictures and a link at
// the destination are refused, leaving nothing written.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "png/png_writer.h"

namespace {

namespace fs = std::filesystem;

// A PNG starts with 8 signature bytes, then the header chunk's 4-byte length, 4-byte type, 4-byte
// width and 4-byte height: 8 + 4 + 4 + 4 + 4 = 24. The colour type is the byte after the depth.
constexpr size_t ihdr_bit_depth = 24;  // offsets in the file of the header's fields
constexpr size_t ihdr_colour_type = 25;

// The file's pixels as RGBA bytes; empty when libpng cannot read it.
std::vector<uint8_t> decoded_rgba(const std::vector<uint8_t>& bytes, uint32_t& width, uint32_t& height) {
  png_image image{};
  // libpng requires the rest of the structure to be zero and the version filled in before the
  // first call.
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) return {};
  // Set between the two calls so that libpng expands palettes and plain RGB to four bytes a pixel.
  // PNG_IMAGE_SIZE depends on the format, so the buffer is sized only afterwards.
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) == 0) return {};
  // Assigned only on success; after a failure the caller's width and height are as they were.
  width = image.width;
  height = image.height;
  return rgba;
}

bool has_chunk(const std::vector<uint8_t>& bytes, const std::string& type) {
  // Looks for the type's letters anywhere in the file's bytes and does not walk from chunk to
  // chunk.
  return std::search(bytes.begin(), bytes.end(), type.begin(), type.end()) != bytes.end();
}

struct PictureCase {
  std::string name;
  int width;
  int height;
  size_t colours;  // palette entries; 0 for RGBA pixels
  bool translucent;  // some colours or pixels not opaque
  // Each picture pixel becomes block_w by block_h pixels in the file, so width and height above
  // count pixels before enlargement.
  int block_w;
  int block_h;
  bool fast;
  int bit_depth;  // what the file's header must say
  int colour_type;
};

// A picture of random pixels as the case asks, in `palette` and `pixels`.
png::Picture random_picture(const PictureCase& c, std::mt19937& random, std::vector<png::Rgba>& palette, std::vector<uint8_t>& pixels) {
  const auto byte = [&] { return static_cast<uint8_t>(random()); };
  const size_t count = static_cast<size_t>(c.width) * static_cast<size_t>(c.height);
  palette.clear();
  pixels.clear();
  // Only entry 1 is made transparent, and fully so. A braced list is evaluated from left to right,
  // which keeps the order of random draws fixed.
  for (size_t i = 0; i < c.colours; ++i) palette.push_back(png::Rgba{byte(), byte(), byte(), c.translucent && i == 1 ? uint8_t{0} : uint8_t{255}});
  for (size_t i = 0; i < count; ++i) {
    if (c.colours > 0) {
      // The remainder stays below the palette size, so every index is valid; with 256 colours the
      // largest is 255, which still fits the byte.
      pixels.push_back(static_cast<uint8_t>(random() % c.colours));
    } else {
      // In a translucent picture pixels 0, 7, 14 and so on get a random alpha, and the rest stay
      // opaque.
      pixels.insert(pixels.end(), {byte(), byte(), byte(), c.translucent && i % 7 == 0 ? byte() : uint8_t{255}});
    }
  }
  return png::Picture{c.width, c.height, palette, pixels};
}

// The colour the picture has at (x, y), as RGBA bytes; a transparent pixel reads back as 0 0 0 0.
std::array<uint8_t, 4> expected_at(const png::Picture& picture, int x, int y) {
  // Pixels run row by row from the top left. This is an index into the palette form, and an RGBA
  // pixel starts at four times it.
  const size_t at = static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x);
  std::array<uint8_t, 4> rgba{};
  if (!picture.palette.empty()) {
    const png::Rgba& c = picture.palette[picture.pixels[at]];
    rgba = {c.r, c.g, c.b, c.a};
  } else {
    std::copy_n(&picture.pixels[at * 4], 4, rgba.begin());
  }
  // A fully transparent pixel shows no colour, so its hidden red, green and blue are not compared.
  // The test does the same to the decoded side.
  if (rgba[3] == 0) rgba = {0, 0, 0, 0};
  return rgba;
}

TEST(PngWriter, EveryKindOfPictureReadsBackAsDrawn) {
  // The palette sizes sit at the limits of each depth: 1 and 2 colours fit 1 bit, 3 need 2 bits,
  // 16 just fit 4, and 17 already need 8. The two RGBA rows differ only in whether alpha has to be
  // stored.
  const PictureCase cases[] = {
      {"two_colours", 33, 5, 2, false, 1, 1, false, 1, PNG_COLOR_TYPE_PALETTE},
      {"one_colour", 8, 3, 1, false, 1, 1, false, 1, PNG_COLOR_TYPE_PALETTE},
      {"three_colours_one_transparent_in_blocks", 7, 4, 3, true, 5, 6, false, 2, PNG_COLOR_TYPE_PALETTE},
      {"sixteen_colours_fast", 320, 4, 16, false, 1, 1, true, 4, PNG_COLOR_TYPE_PALETTE},
      {"sixteen_colours_fast_wide_blocks", 11, 3, 16, false, 3, 1, true, 4, PNG_COLOR_TYPE_PALETTE},
      {"seventeen_colours", 9, 9, 17, false, 1, 2, false, 8, PNG_COLOR_TYPE_PALETTE},
      {"all_256_colours", 64, 8, 256, true, 2, 2, false, 8, PNG_COLOR_TYPE_PALETTE},
      {"opaque_rgba_as_rgb", 13, 7, 0, false, 1, 1, false, 8, PNG_COLOR_TYPE_RGB},
      {"translucent_rgba", 13, 7, 0, true, 2, 3, false, 8, PNG_COLOR_TYPE_RGB_ALPHA},
  };
  // A fixed seed gives the same pictures on every run. All cases draw from this one generator, so
  // inserting a case changes the pictures of those after it.
  std::mt19937 random(26);
  for (const PictureCase& c : cases) {
    std::vector<png::Rgba> palette;
    std::vector<uint8_t> pixels;
    const png::Picture picture = random_picture(c, random, palette, pixels);
    png::Options options;
    options.block_w = c.block_w;
    options.block_h = c.block_h;
    options.fast = c.fast;
    // Tied to `fast` so that both settings are covered; the chunk check below expects sRGB exactly
    // when it was asked for.
    options.srgb = !c.fast;
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(png::encode(picture, options, bytes, error)) << c.name << ": " << error;
    // Guards the two header bytes read next.
    ASSERT_GT(bytes.size(), ihdr_colour_type) << c.name;
    EXPECT_EQ(bytes[ihdr_bit_depth], c.bit_depth) << c.name;
    EXPECT_EQ(bytes[ihdr_colour_type], c.colour_type) << c.name;
    EXPECT_EQ(has_chunk(bytes, "sRGB"), options.srgb) << c.name;
    // A palette keeps its transparency in a tRNS chunk, while RGBA pixels carry their own alpha
    // and need none.
    EXPECT_EQ(has_chunk(bytes, "tRNS"), c.translucent && c.colours > 0) << c.name;
    uint32_t width = 0;
    uint32_t height = 0;
    const std::vector<uint8_t> rgba = decoded_rgba(bytes, width, height);
    ASSERT_FALSE(rgba.empty()) << c.name;
    ASSERT_EQ(width, static_cast<uint32_t>(c.width * c.block_w)) << c.name;
    ASSERT_EQ(height, static_cast<uint32_t>(c.height * c.block_h)) << c.name;
    // Counted and checked once, so a broken picture gives one failure and not one for each pixel.
    size_t differing = 0;
    for (uint32_t y = 0; y < height; ++y) {
      for (uint32_t x = 0; x < width; ++x) {
        std::array<uint8_t, 4> shown{};
        std::copy_n(&rgba[(static_cast<size_t>(y) * width + x) * 4], 4, shown.begin());
        if (shown[3] == 0) shown = {0, 0, 0, 0};
        // Dividing by the block size leads back to the source pixel: with blocks 5 wide, x = 0 to
        // 4 all belong to pixel 0 and x = 5 starts pixel 1.
        if (shown != expected_at(picture, static_cast<int>(x) / c.block_w, static_cast<int>(y) / c.block_h)) ++differing;
      }
    }
    EXPECT_EQ(differing, 0u) << c.name;
  }
}

TEST(PngWriter, AMalformedPictureIsRefusedAndNothingIsWritten) {
  const std::vector<png::Rgba> three(3);
  const std::vector<png::Rgba> too_many(257);
  const std::vector<uint8_t> four_indices = {0, 1, 2, 1};
  // A palette of three has indices 0 to 2, so the 3 is the first value out of range.
  const std::vector<uint8_t> past_three = {0, 1, 3, 1};
  // Eight bytes are two RGBA pixels, where a 2 by 2 picture needs sixteen.
  const std::vector<uint8_t> rgba_of_two(8, 255);
  struct Refused {
    std::string name;
    png::Picture picture;
    int block_w;
  };
  // Each row has one thing wrong and is otherwise well formed, so a refusal points to that one
  // check. The first has an empty size as well as no pixels.
  const Refused cases[] = {
      {"no_pixels", png::Picture{0, 0, three, {}}, 1},
      {"pixels_short_of_the_size", png::Picture{2, 3, three, four_indices}, 1},
      {"rgba_short_of_the_size", png::Picture{2, 2, {}, rgba_of_two}, 1},
      {"an_index_past_a_palette_of_three", png::Picture{2, 2, three, past_three}, 1},
      {"a_palette_of_257", png::Picture{2, 2, too_many, four_indices}, 1},
      {"a_block_of_no_pixels", png::Picture{2, 2, three, four_indices}, 0},
  };
  // The process number keeps test runs going on at the same time out of each other's folder.
  const fs::path folder = fs::path(testing::TempDir()) / ("png_refused_" + std::to_string(getpid()));
  // Clears what an earlier run with the same number may have left, since the checks below need an
  // empty folder.
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const Refused& c : cases) {
    png::Options options;
    options.block_w = c.block_w;
    const fs::path path = folder / (c.name + ".png");
    std::string error;
    EXPECT_FALSE(png::write_file(path, c.picture, options, error)) << c.name;
    // The message must name the destination, so that a user can tell which file failed.
    EXPECT_NE(error.find(path.string()), std::string::npos) << c.name << ": " << error;
    // Checks the whole folder and not just `path`, so a partial file under another name would be
    // noticed too.
    EXPECT_TRUE(fs::is_empty(folder)) << c.name;
  }
  fs::remove_all(folder);
}

TEST(PngWriter, ALinkAtThePlaceIsNotWrittenThroughAndAFileIsReplacedWhole) {
  const fs::path folder = fs::path(testing::TempDir()) / ("png_link_" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path target = folder / "target.txt";
  { std::ofstream(target) << "kept"; }
  const fs::path link = folder / "picture.png";
  // The destination name now leads to a text file that must not be touched.
  fs::create_symlink(target, link);
  const std::vector<png::Rgba> two = {png::Rgba{0, 0, 0}, png::Rgba{255, 255, 255}};
  const std::vector<uint8_t> pixels = {0, 1, 1, 0};
  const png::Picture picture{2, 2, two, pixels};
  std::string error;
  EXPECT_FALSE(png::write_file(link, picture, png::Options{}, error));
  // Refusing must neither delete the link nor put a regular file in its place; the target's text
  // is checked separately below.
  EXPECT_TRUE(fs::is_symlink(link));
  std::string kept;
  std::getline(std::ifstream(target), kept);
  EXPECT_EQ(kept, "kept");

  const fs::path plain = folder / "plain.png";
  { std::ofstream(plain) << "an earlier file"; }
  // Unlike a link, an ordinary file at the destination is no obstacle.
  ASSERT_TRUE(png::write_file(plain, picture, png::Options{}, error)) << error;
  std::ifstream in(plain, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  uint32_t width = 0;
  uint32_t height = 0;
  // Two by two pixels of four bytes each. An empty result, meaning an unreadable file, would fail
  // here as well.
  EXPECT_EQ(decoded_rgba(bytes, width, height).size(), 16u);
  // The three are target.txt, picture.png and plain.png.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 3);  // nothing left beside
  fs::remove_all(folder);
}

}  // namespace
