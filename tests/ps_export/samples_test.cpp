// ps-export on the shipped samples: every library picture and every font glyph it writes equals,
// pixel for pixel, what the viewer draws of it (read from headless snapshots of the viewer's
// pages), the contact sheet lists them all, and the SVG output rasterises to the same pixels.
#include <gtest/gtest.h>

#include <fstream>

#include "support/export_fixture.h"
#include "viewer/ps_decode.h"

namespace ps_export_test {
namespace {

// Both colours have the form that Png::rgb returns, so snapshot and export pixels compare with
// them directly.
constexpr uint32_t ViewerBlack = ViewerColoursRgb[0];
constexpr uint32_t ViewerWhite = ViewerColoursRgb[3];  // the viewer's white is the EGA's light grey

struct SampleLibrary {
  const char* listed;  // the file the selector lists and ps-export is given
  // Everything only() copies for the viewer: the listed file and the companion that belongs to it.
  std::vector<const char*> files;
  // The expected number of exported pictures. The four add up to 12 + 16 + 9 + 10 = 47, the figure
  // the SVG test counts on, so a changed sample needs both places changed.
  int pictures;
};

const SampleLibrary Libraries[] = {
    {"HARBOUR.NAM", {"HARBOUR.NAM", "HARBOUR.DAT"}, 12},
    {"SEASIDE.POG", {"SEASIDE.POG", "SEASIDE.PNM"}, 16},
    {"SKY.PNG", {"SKY.PNG", "SKY.PNM"}, 9},
    {"HOME.SHP", {"HOME.SHP", "HOME.SDR"}, 10},
};

// Three columns by three rows. The slot arithmetic in the library test divides by three on the
// strength of this.
constexpr int SlotsAPage = 9;

// A folder holding only these samples, so that the viewer opens the one library at once.
fs::path only(const std::vector<const char*>& files, const fs::path& work) {
  // The same folder serves every call, so it is emptied first. A library left from the call before
  // would give the viewer more than one to choose from.
  const fs::path folder = work / "shown";
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const char* file : files) fs::copy_file(SamplesDir / file, folder / file);
  return folder;
}

// Builds the key script that visits each page and appends one snapshot name per page to `snaps`.
// The caller passes an empty vector, because it later uses the page number as an index into the
// snapshots. For two pages the script snaps page0, presses Page Down, waits, and snaps page1.
std::string paging_script(int pages, std::vector<std::string>& snaps) {
  std::string script = "wait 200\n";
  for (int page = 0; page < pages; ++page) {
    if (page > 0) script += "key pgdn\nwait 200\n";
    snaps.push_back("page" + std::to_string(page));
    script += "snap " + snaps.back() + "\n";
  }
  return script + "key esc\nwait 200\nkey esc\n";
}

TEST(ExportSamples, LibraryPicturesEqualTheViewersPage) {
  TempFolder work("libraries");
  for (const SampleLibrary& library : Libraries) {
    SCOPED_TRACE(library.listed);
    const fs::path plain = work.path() / "plain";
    const fs::path coloured = work.path() / "coloured";
    // The four libraries share one work folder. Pictures left from the one before would be counted
    // with this one's PNG files below.
    fs::remove_all(plain);
    fs::remove_all(coloured);
    const fs::path input = SamplesDir / library.listed;
    CommandResult result = run_export({input.string(), plain.string()}, work.path());
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_NE(result.out.find("file 1 of 1"), std::string::npos) << result.out;
    result = run_export({"-q", "--colours", input.string(), coloured.string()}, work.path());
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");

    const std::vector<std::string> files = sheet_files(plain / "index.html");
    // This has to stop the test on a mismatch, since the loop below indexes `files` by picture
    // number.
    ASSERT_EQ(static_cast<int>(files.size()), library.pictures);
    int png_files = 0;
    // The comparison adds 1 for a PNG file and 0 for anything else, such as index.html.
    for (const fs::directory_entry& entry : fs::directory_iterator(plain)) png_files += entry.path().extension() == ".png";
    EXPECT_EQ(png_files, library.pictures);

    std::vector<std::string> snaps;
    // Rounded up, so a part-filled page is visited too: 12 pictures give (12 + 8) / 9 = 2 pages, 9
    // give exactly 1.
    const int pages = (library.pictures + SlotsAPage - 1) / SlotsAPage;
    const std::vector<Png> shots =
        viewer_snapshots(only(library.files, work.path()), paging_script(pages, snaps), snaps, work.path());
    for (int n = 0; n < library.pictures; ++n) {
      SCOPED_TRACE(files[static_cast<size_t>(n)]);
      const Png& shot = shots[static_cast<size_t>(n / SlotsAPage)];
      ASSERT_TRUE(shot.ok);
      // Slots fill row by row. Picture 13 is on page 1 in slot 4, the middle one, so its top left
      // corner is at x = 44 + 92 = 136 and y = 21 + 63 = 84.
      const int slot = n % SlotsAPage;
      const int left = 44 + 92 * (slot % 3);
      const int top = 21 + 63 * (slot / 3);
      const Png one_bit = read_png(plain / files[static_cast<size_t>(n)]);
      const Png colours = read_png(coloured / files[static_cast<size_t>(n)]);
      ASSERT_TRUE(one_bit.ok && colours.ok);
      ASSERT_EQ(one_bit.width, PsImageWidth);
      ASSERT_EQ(one_bit.height, PsImageRows);
      // Mismatches are summed, so a wrong picture gives one failure with its count instead of one
      // for each pixel.
      int differences = 0;
      for (int y = 0; y < PsImageRows; ++y) {
        for (int x = 0; x < PsImageWidth; ++x) {
          const uint32_t viewer = shot.rgb(left + x, top + y);
          // A one-bit pixel may only be opaque black or fully transparent. Anything between counts
          // as a difference even if it would look right on the page.
          const bool ink = one_bit.alpha(x, y) == 255 && one_bit.rgb(x, y) == ViewerBlack;
          const bool clear = one_bit.alpha(x, y) == 0;
          differences += !(ink || clear) || (ink ? ViewerBlack : ViewerWhite) != viewer;
          // The coloured export has no transparency: its paper must be the viewer's white itself.
          // One position can therefore add two differences, one for each export.
          differences += colours.rgb(x, y) != viewer || colours.alpha(x, y) != 255;
        }
      }
      EXPECT_EQ(differences, 0);
    }
  }
}

// Where the viewer puts each glyph: the line and page rules of its font display, over the
// header's widths and heights.
struct Placed {
  // `x` and `y` are the glyph's top left corner on the screen of page `page`, counted from 0.
  uint8_t code;
  int page, x, y;
};

// Replays the viewer's placing from the header alone, which must hold FontHeaderSize bytes. A
// first pass finds the largest height and width, which fix the line height and the gap; a second
// walks the characters in code order and moves a pen from the left, down and on to new pages.
std::vector<Placed> viewer_layout(const std::vector<uint8_t>& header) {
  // Leaves out @, the codes from [ to ^, and the backquote. The underscore, 95, lies between them
  // and is kept.
  const auto skipped = [](int c) { return c == 64 || (c >= 91 && c <= 94) || c == 96; };
  // The space, 32, takes part in these maxima although it is never placed, so its size can still
  // affect the line height and the gap.
  int tallest = 0;
  int widest = 0;
  for (int c = 32; c <= 122; ++c) {
    if (skipped(c)) continue;
    tallest = std::max<int>(tallest, GlyphEntryOf(header.data(), static_cast<uint8_t>(c)).Height);
    widest = std::max<int>(widest, GlyphEntryOf(header.data(), static_cast<uint8_t>(c)).Width);
  }
  const int line_height = tallest + 2;
  // A quarter of the widest glyph, held to 1 to 8 pixels: width 20 gives 5, width 3 gives 1 rather
  // than 0, and width 40 gives 8 rather than 10.
  const int gap = std::clamp(widest / 4, 1, 8);
  std::vector<Placed> placed;
  int page = 0, x = 4, y = 26;
  for (int c = 33; c <= 122; ++c) {
    const GlyphEntry entry = GlyphEntryOf(header.data(), static_cast<uint8_t>(c));
    // Glyphs of width 0 or 1 get no place and do not move the pen, so they are not compared with
    // the viewer.
    if (skipped(c) || entry.Width <= 1) continue;
    if (x + entry.Width > 319) {
      x = 4;
      y += line_height;
      // The page is only checked when a line wraps, and against the height of the glyph that opens
      // the new line, not the tallest. With a height of 20, a line at y = 170 stays and one at 171
      // starts the next page.
      if (y > 190 - entry.Height) {
        ++page;
        y = 26;
      }
    }
    placed.push_back({static_cast<uint8_t>(c), page, x, y});
    x += entry.Width + gap;
  }
  return placed;
}

TEST(ExportSamples, FontGlyphsEqualTheViewersPages) {
  TempFolder work("fonts");
  for (const char* font : {"BIG.PNF", "ROUND.PFN"}) {
    SCOPED_TRACE(font);
    const fs::path out = work.path() / "font";
    fs::remove_all(out);
    const CommandResult result = run_export({(SamplesDir / font).string(), out.string()}, work.path());
    ASSERT_EQ(result.status, 0) << result.err;
    std::vector<uint8_t> header(FontHeaderSize);
    std::ifstream(SamplesDir / font, std::ios::binary).read(reinterpret_cast<char*>(header.data()), FontHeaderSize);
    int defined = 0;
    // This range runs to 126 and includes the codes the viewer skips, so the export may hold more
    // glyphs than `placed` does. Those extra ones are counted here but not compared.
    for (int c = 33; c <= 126; ++c) defined += GlyphEntryOf(header.data(), static_cast<uint8_t>(c)).Width > 0;
    const std::vector<std::string> files = sheet_files(out / "index.html");
    ASSERT_EQ(static_cast<int>(files.size()), defined + 1);  // the glyphs and the sheet
    EXPECT_EQ(files.front(), "sheet.png");
    EXPECT_TRUE(read_png(out / "sheet.png").ok);

    const std::vector<Placed> placed = viewer_layout(header);
    std::vector<std::string> snaps;
    std::string script = "wait 200\n";
    // Pages only grow in viewer_layout, so the last placed glyph is on the last page.
    for (int page = 0; page <= placed.back().page; ++page) {
      if (page > 0) script += "key enter\nwait 200\n";
      snaps.push_back("page" + std::to_string(page));
      script += "snap " + snaps.back() + "\n";
    }
    script += "key enter\nwait 200\nkey esc\n";
    const std::vector<Png> shots = viewer_snapshots(only({font}, work.path()), script, snaps, work.path());
    for (const Placed& glyph : placed) {
      SCOPED_TRACE(static_cast<int>(glyph.code));
      const std::string code = std::to_string(glyph.code);
      // The code is padded to three digits: "!" is char-033.png and "z" is char-122.png.
      const Png png = read_png(out / ("char-" + std::string(3 - code.size(), '0') + code + ".png"));
      const Png& shot = shots[static_cast<size_t>(glyph.page)];
      ASSERT_TRUE(png.ok && shot.ok);
      int differences = 0;
      for (int y = 0; y < png.height; ++y) {
        for (int x = 0; x < png.width; ++x) {
          const uint32_t viewer = shot.rgb(glyph.x + x, glyph.y + y);
          // Only the alpha is read from the export: an opaque pixel must be black in the viewer,
          // and every other one the viewer's white.
          differences += (png.alpha(x, y) == 255 ? ViewerBlack : ViewerWhite) != viewer;
        }
      }
      EXPECT_EQ(differences, 0);
    }
  }
}

TEST(ExportSamples, SvgRasterisesToThePngPixels) {
  TempFolder work("svg");
  for (const std::vector<std::string>& style : std::vector<std::vector<std::string>>{{}, {"--colours", "--aspect", "--scale", "2"}}) {
    const fs::path out = work.path() / "svg";
    fs::remove_all(out);
    std::vector<std::string> args = style;
    args.insert(args.end(), {"--svg", "-q", SamplesDir.string(), out.string()});
    const CommandResult result = run_export(args, work.path());
    ASSERT_EQ(result.status, 0) << result.err;
    int compared = 0;
    // Counts glyph files only, across both fonts and in whatever order the folders are walked.
    // Taking numbers 0, 8, 16 and so on out of 188 always gives 24.
    int glyphs = 0;
    EXPECT_FALSE(fs::exists(out / "BIG_PNF" / "sheet.svg"));  // the sheet has labels: it is no one-bit picture
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(out)) {
      if (entry.path().extension() != ".svg") continue;
      // Every library picture, every eighth glyph (each rasterisation starts a program).
      if (entry.path().stem().string().rfind("char-", 0) == 0 && glyphs++ % 8 != 0) continue;
      const fs::path raster = work.path() / "raster.png";
      const std::string command = "rsvg-convert -o '" + raster.string() + "' '" + entry.path().string() + "'";
      ASSERT_EQ(std::system(command.c_str()), 0) << command;
      // The PNG of the same name beside the SVG is the reference, so both carry the same style
      // options.
      const Png want = read_png(fs::path(entry.path()).replace_extension(".png"));
      const Png got = read_png(raster);
      ASSERT_TRUE(want.ok && got.ok) << entry.path();
      ASSERT_EQ(got.width, want.width) << entry.path();
      ASSERT_EQ(got.height, want.height) << entry.path();
      EXPECT_TRUE(got.pixels == want.pixels) << entry.path();
      ++compared;
    }
    EXPECT_EQ(compared, 47 + 24);  // the 47 pictures and 24 of the 188 glyphs of the samples
  }
}

}  // namespace
}  // namespace ps_export_test
