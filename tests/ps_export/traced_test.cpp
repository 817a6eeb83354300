// ps-export --trace: the traced SVG (rasterised at its own size by rsvg-convert) and the traced
// PDF (by pdftoppm at 72 dots an inch, a point a pixel) cover the picture's ink: at least 98 % of
// their pixels equal the PNG export's, in both colour schemes and at the stretched aspect; even a
// lone pixel survives tracing; the contact sheet shows the traced pictures.
#include <gtest/gtest.h>

#include <fstream>

#include "support/export_fixture.h"
#include "viewer/ps_decode.h"

namespace ps_export_test {
namespace {

constexpr double LeastEqualShare = 0.98;
constexpr double LeastEqualSharePerPicture = 0.95;

// Ink in a PNG of either colour scheme, or in a rasterisation (where edges are blended): opaque
// enough and darker than halfway to the viewer's white (AAAAAA).
bool inked(const Png& png, int x, int y) {
  if (png.alpha(x, y) < 128) return false;
  const uint32_t rgb = png.rgb(x, y);
  const uint32_t sum = ((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF);
  return sum < 3 * 0x55;
}

long equal_pixels(const Png& got, const Png& want) {
  if (!got.ok || !want.ok || got.width != want.width || got.height != want.height) return 0;
  long equal = 0;
  for (int y = 0; y < want.height; ++y) {
    for (int x = 0; x < want.width; ++x) equal += inked(got, x, y) == inked(want, x, y) ? 1 : 0;
  }
  return equal;
}
long pixels(const Png& png) { return static_cast<long>(png.width) * png.height; }

// Rasterises a traced file at its own size: an SVG with rsvg-convert, a PDF with pdftoppm.
Png rasterise(const fs::path& traced, const fs::path& work) {
  const fs::path raster = work / "raster.png";
  fs::remove(raster);
  std::string command;
  if (traced.extension() == ".svg") {
    command = "rsvg-convert -o '" + raster.string() + "' '" + traced.string() + "'";
  } else {
    command = "pdftoppm -r 72 -png -singlefile '" + traced.string() + "' '" + (work / "raster").string() + "'";
  }
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return read_png(raster);
}

fs::path png_of(const fs::path& traced) {
  std::string stem = traced.stem().string();  // NAME.traced
  return traced.parent_path() / (stem.substr(0, stem.size() - std::string(".traced").size()) + ".png");
}

TEST(ExportTraced, TracedPicturesRasteriseBackToTheirPixels) {
  TempFolder work("traced");
  for (const std::vector<std::string>& style : std::vector<std::vector<std::string>>{{}, {"--colours", "--aspect"}}) {
    SCOPED_TRACE(style.empty() ? "plain" : "colours and aspect");
    const fs::path out = work.path() / "out";
    fs::remove_all(out);
    std::vector<std::string> args = style;
    args.insert(args.end(), {"--trace", "-q", SamplesDir.string(), out.string()});
    const CommandResult result = run_export(args, work.path());
    ASSERT_EQ(result.status, 0) << result.err;
    int pictures = 0;
    long equal = 0;
    long total = 0;
    double least = 1;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(out)) {
      const std::string name = entry.path().filename().string();
      EXPECT_NE(name.rfind("char-", 0) == 0 && name.find(".traced.") != std::string::npos, true) << name;
      if (!name.ends_with(".traced.svg")) continue;
      const Png want = read_png(png_of(entry.path()));
      ASSERT_TRUE(want.ok) << entry.path();
      for (const fs::path& traced : {entry.path(), fs::path(entry.path()).replace_extension(".pdf")}) {
        const Png got = rasterise(traced, work.path());
        ASSERT_TRUE(got.ok) << traced;
        ASSERT_EQ(got.width, want.width) << traced;
        ASSERT_EQ(got.height, want.height) << traced;
        const long same = equal_pixels(got, want);
        // Smoothing a staircase moves a few pixels of every edge; no picture loses much.
        EXPECT_GE(static_cast<double>(same) / static_cast<double>(pixels(want)), LeastEqualSharePerPicture) << traced;
        least = std::min(least, static_cast<double>(same) / static_cast<double>(pixels(want)));
        equal += same;
        total += pixels(want);
      }
      ++pictures;
    }
    EXPECT_EQ(pictures, 47);
    const double share = static_cast<double>(equal) / static_cast<double>(total);
    EXPECT_GE(share, LeastEqualShare);
    std::cout << "equal pixels: " << share << " of all, at least " << least << " of each picture\n";
  }
}

// A picture of lone pixels, a two-pixel line and a ring with a hole, and a blank picture. (A line
// one pixel thin comes out thinner still: the tracer takes it for the edge of a shape.)
std::vector<uint8_t> fine_details_library(std::vector<std::pair<int, int>>& lone) {
  std::vector<uint8_t> bytes(2 * PsImageBytes, 0);
  auto set = [&](int x, int y) { bytes[static_cast<size_t>(y) * PsImageRowBytes + static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8)); };
  lone = {{3, 3}, {20, 40}, {87, 51}, {50, 10}};
  for (const auto& [x, y] : lone) set(x, y);
  for (int x = 30; x < 70; ++x) {
    set(x, 25);
    set(x, 26);
  }
  for (int y = 30; y < 45; ++y) {
    for (int x = 60; x < 75; ++x) {
      if (x < 64 || x > 70 || y < 34 || y > 40) set(x, y);
    }
  }
  return bytes;
}

TEST(ExportTraced, LonePixelsSurviveAndABlankPictureStaysBlank) {
  TempFolder work("traced_details");
  std::vector<std::pair<int, int>> lone;
  const std::vector<uint8_t> library = fine_details_library(lone);
  {
    std::ofstream(work.path() / "FINE.DAT", std::ios::binary).write(reinterpret_cast<const char*>(library.data()), static_cast<std::streamsize>(library.size()));
    std::ofstream(work.path() / "FINE.NAM", std::ios::binary) << "DETAILS         BLANK           ";
  }
  const fs::path out = work.path() / "out";
  const CommandResult result = run_export({"--trace", "-q", (work.path() / "FINE.DAT").string(), out.string()}, work.path());
  ASSERT_EQ(result.status, 0) << result.err;

  for (const char* traced : {"DETAILS.traced.svg", "DETAILS.traced.pdf"}) {
    SCOPED_TRACE(traced);
    const Png got = rasterise(out / traced, work.path());
    const Png want = read_png(out / "DETAILS.png");
    ASSERT_TRUE(got.ok && want.ok);
    for (const auto& [x, y] : lone) EXPECT_TRUE(inked(got, x, y)) << x << "," << y;
    for (int x = 36; x < 64; ++x) EXPECT_TRUE(inked(got, x, 25) && inked(got, x, 26)) << x;  // the ends are rounded
    EXPECT_FALSE(inked(got, 67, 37));  // the ring's hole
    EXPECT_GE(static_cast<double>(equal_pixels(got, want)) / static_cast<double>(pixels(want)), LeastEqualShare);
  }
  std::ifstream blank_svg(out / "BLANK.traced.svg");
  const std::string blank_text((std::istreambuf_iterator<char>(blank_svg)), std::istreambuf_iterator<char>());
  EXPECT_EQ(blank_text.find("<path"), std::string::npos);
  const Png blank = rasterise(out / "BLANK.traced.pdf", work.path());
  ASSERT_TRUE(blank.ok);
  for (int y = 0; y < blank.height; ++y) {
    for (int x = 0; x < blank.width; ++x) ASSERT_FALSE(inked(blank, x, y));
  }

  EXPECT_EQ(sheet_files(out / "index.html"), (std::vector<std::string>{"DETAILS.traced.svg", "BLANK.traced.svg"}));
}

}  // namespace
}  // namespace ps_export_test
