// ps-export --bdf and --psf on the sample fonts: the BDF is accepted by the tools that build X11
// and OpenType bitmap fonts from it (bdftopcf, fonttosfnt), the PSF2's Unicode table is read by
// the console's font tools (psfxtable), and both files hold every glyph the export writes as a
// PNG, pixel for pixel, at the plain and the scaled, stretched sizes.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "support/export_fixture.h"

namespace ps_export_test {
namespace {

struct FontGlyph {
  int width = 0;
  int height = 0;
  int x_offset = 0;
  int y_offset = 0;
  int advance = 0;
  std::vector<std::vector<bool>> rows;
};

struct BdfFont {
  std::map<std::string, std::string> properties;
  int declared_chars = -1;
  std::map<int, FontGlyph> glyphs;  // by encoding
};

// A reader of the BDF lines the export writes.
BdfFont read_bdf(const fs::path& file) {
  BdfFont font;
  std::ifstream in(file);
  std::string line;
  bool in_properties = false;
  int encoding = -1;
  FontGlyph glyph;
  bool in_bitmap = false;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string key;
    words >> key;
    if (key == "STARTPROPERTIES") {
      in_properties = true;
    } else if (key == "ENDPROPERTIES") {
      in_properties = false;
    } else if (in_properties) {
      std::string value;
      std::getline(words >> std::ws, value);
      font.properties[key] = value;
    } else if (key == "CHARS") {
      words >> font.declared_chars;
    } else if (key == "STARTCHAR") {
      glyph = FontGlyph{};
    } else if (key == "ENCODING") {
      words >> encoding;
    } else if (key == "DWIDTH") {
      words >> glyph.advance;
    } else if (key == "BBX") {
      words >> glyph.width >> glyph.height >> glyph.x_offset >> glyph.y_offset;
    } else if (key == "BITMAP") {
      in_bitmap = true;
    } else if (key == "ENDCHAR") {
      in_bitmap = false;
      font.glyphs[encoding] = glyph;
    } else if (in_bitmap) {
      std::vector<bool> row;
      for (int x = 0; x < glyph.width; ++x) {
        const int digit = std::stoi(key.substr(static_cast<size_t>(x / 4), 1), nullptr, 16);
        row.push_back(((digit >> (3 - x % 4)) & 1) != 0);
      }
      glyph.rows.push_back(row);
    }
  }
  return font;
}

struct Psf2Font {
  bool ok = false;
  uint32_t flags = 0;
  uint32_t count = 0;
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t row_bytes = 0;
  std::vector<uint8_t> cells;
  std::vector<std::string> unicode;  // each cell's UTF-8 sequences, as bytes
  bool pixel(uint32_t cell, uint32_t x, uint32_t y) const {
    const uint8_t byte = cells[cell * row_bytes * height + y * row_bytes + x / 8];
    return ((byte >> (7 - x % 8)) & 1) != 0;
  }
};

uint32_t u32_at(const std::vector<uint8_t>& bytes, size_t at) {
  return static_cast<uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24);
}

// A reader of PSF2 as the console's font loader takes it: header, cells, then one Unicode entry
// a cell, each ended by FFh.
Psf2Font read_psf2(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Psf2Font font;
  if (bytes.size() < 32 || u32_at(bytes, 0) != 0x864AB572u || u32_at(bytes, 4) != 0) return font;
  const uint32_t header_size = u32_at(bytes, 8);
  font.flags = u32_at(bytes, 12);
  font.count = u32_at(bytes, 16);
  const uint32_t cell_bytes = u32_at(bytes, 20);
  font.height = u32_at(bytes, 24);
  font.width = u32_at(bytes, 28);
  font.row_bytes = (font.width + 7) / 8;
  if (cell_bytes != font.row_bytes * font.height) return font;
  const size_t table = header_size + static_cast<size_t>(font.count) * cell_bytes;
  if (bytes.size() < table) return font;
  font.cells.assign(bytes.begin() + header_size, bytes.begin() + static_cast<std::ptrdiff_t>(table));
  std::string entry;
  for (size_t at = table; at < bytes.size(); ++at) {
    if (bytes[at] == 0xFF) {
      font.unicode.push_back(entry);
      entry.clear();
    } else {
      entry += static_cast<char>(bytes[at]);
    }
  }
  font.ok = entry.empty() && font.unicode.size() == font.count;
  return font;
}

bool png_ink(const Png& png, int x, int y) { return png.alpha(x, y) >= 128 && png.rgb(x, y) == 0; }

int run(const std::string& command) { return std::system(command.c_str()); }

struct FontCase {
  const char* font;
  const char* folder;
  std::vector<std::string> style;
};

TEST(ExportFonts, BdfAndPsfHoldEveryGlyphOfThePngExport) {
  TempFolder work("fonts");
  const FontCase cases[] = {
      {"ROUND.PFN", "ROUND", {}},
      {"BIG.PNF", "BIG", {}},
      {"ROUND.PFN", "ROUND", {"--aspect", "--scale", "2"}},
      {"BIG.PNF", "BIG", {"--aspect"}},
  };
  for (const FontCase& c : cases) {
    SCOPED_TRACE(std::string(c.font) + (c.style.empty() ? "" : " scaled"));
    const fs::path out = work.path() / "out";
    fs::remove_all(out);
    std::vector<std::string> args = c.style;
    args.insert(args.end(), {"--bdf", "--psf", "-q", (SamplesDir / c.font).string(), out.string()});
    const CommandResult result = run_export(args, work.path());
    ASSERT_EQ(result.status, 0) << result.err;

    const fs::path bdf_file = out / (std::string(c.folder) + ".bdf");
    const BdfFont bdf = read_bdf(bdf_file);
    const Psf2Font psf = read_psf2(out / (std::string(c.folder) + ".psf"));
    ASSERT_TRUE(psf.ok);
    EXPECT_EQ(psf.count, 256u);
    EXPECT_EQ(psf.flags, 1u);
    EXPECT_EQ(bdf.properties.at("FAMILY_NAME"), "\"" + std::string(c.folder) + "\"");
    const int ascent = std::stoi(bdf.properties.at("FONT_ASCENT"));

    // Every glyph PNG has its glyph in both fonts, and nothing else is in them.
    int glyphs = 0;
    std::vector<bool> seen(256, false);
    for (const fs::directory_entry& entry : fs::directory_iterator(out)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("char-", 0) != 0 || entry.path().extension() != ".png") continue;
      const int code = std::stoi(name.substr(5, 3));
      SCOPED_TRACE(name);
      ++glyphs;
      seen[static_cast<size_t>(code)] = true;
      const Png png = read_png(entry.path());
      ASSERT_TRUE(png.ok);
      ASSERT_EQ(bdf.glyphs.count(code), 1u);
      const FontGlyph& g = bdf.glyphs.at(code);
      ASSERT_EQ(g.width, png.width);
      ASSERT_EQ(g.height, png.height);
      ASSERT_EQ(static_cast<int>(g.rows.size()), png.height);
      EXPECT_EQ(g.x_offset, 0);
      EXPECT_EQ(g.y_offset + g.height, ascent);  // top-aligned, as the font display draws
      EXPECT_GT(g.advance, g.width);
      ASSERT_LE(static_cast<uint32_t>(png.width), psf.width);
      ASSERT_LE(static_cast<uint32_t>(png.height), psf.height);
      int bdf_differences = 0;
      int psf_differences = 0;
      for (uint32_t y = 0; y < psf.height; ++y) {
        for (uint32_t x = 0; x < psf.width; ++x) {
          const bool inside = x < static_cast<uint32_t>(png.width) && y < static_cast<uint32_t>(png.height);
          const bool want = inside && png_ink(png, static_cast<int>(x), static_cast<int>(y));
          if (inside && g.rows[y][x] != want) ++bdf_differences;
          if (psf.pixel(static_cast<uint32_t>(code), x, y) != want) ++psf_differences;
        }
      }
      EXPECT_EQ(bdf_differences, 0);
      EXPECT_EQ(psf_differences, 0);
      EXPECT_EQ(psf.unicode[static_cast<size_t>(code)], std::string(1, static_cast<char>(code)));
    }
    EXPECT_EQ(glyphs, 94);
    EXPECT_EQ(bdf.declared_chars, glyphs);
    EXPECT_EQ(static_cast<int>(bdf.glyphs.size()), glyphs);
    for (uint32_t cell = 0; cell < 256; ++cell) {
      if (seen[cell]) continue;
      bool blank = true;
      for (uint32_t i = 0; i < psf.row_bytes * psf.height; ++i) blank = blank && psf.cells[cell * psf.row_bytes * psf.height + i] == 0;
      EXPECT_TRUE(blank) << "cell " << cell;
      EXPECT_EQ(psf.unicode[cell], cell == 32 ? " " : "") << "cell " << cell;
    }

    // The console's font tools read the PSF2's Unicode table: each glyph's cell (and the space's)
    // its character, the others none. (They refuse the scaled fonts' size, as a console would.)
    if (c.style.empty()) {
      const fs::path table = work.path() / "table.txt";
      ASSERT_EQ(run("psfxtable -i '" + (out / (std::string(c.folder) + ".psf")).string() + "' -ot '" + table.string() + "'"), 0);
      std::ifstream table_in(table);
      std::string line;
      int entries = 0;
      while (std::getline(table_in, line)) {
        if (line.rfind("0x", 0) != 0) continue;
        const unsigned cell = static_cast<unsigned>(std::stoul(line.substr(2, 3), nullptr, 16));
        char expected[16] = "";
        if (seen[cell] || cell == 32) std::snprintf(expected, sizeof expected, "U+%04x", cell);
        EXPECT_EQ(line.substr(line.find('\t') + 1), expected) << line;
        ++entries;
      }
      EXPECT_EQ(entries, 256);
    }

    // The consumers people use take the BDF.
    const fs::path pcf = work.path() / "font.pcf";
    const fs::path otb = work.path() / "font.otb";
    ASSERT_EQ(run("bdftopcf -o '" + pcf.string() + "' '" + bdf_file.string() + "'"), 0);
    ASSERT_EQ(run("fonttosfnt -o '" + otb.string() + "' '" + bdf_file.string() + "' 2>/dev/null"), 0);
    EXPECT_GT(fs::file_size(pcf), 0u);
    EXPECT_GT(fs::file_size(otb), 0u);
  }
}

// A font file named with characters an XLFD name may not hold still makes a BDF the tools take.
TEST(ExportFonts, AnOddFontNameStillMakesAValidBdf) {
  TempFolder work("font_name");
  const fs::path input = work.path() / "my-font, \"v2\".PFN";
  fs::copy_file(SamplesDir / "ROUND.PFN", input);
  const fs::path out = work.path() / "out";
  const CommandResult result = run_export({"--bdf", "-q", input.string(), out.string()}, work.path());
  ASSERT_EQ(result.status, 0) << result.err;
  const fs::path bdf_file = out / "my-font_ _v2_.bdf";
  ASSERT_TRUE(fs::exists(bdf_file));
  const BdfFont bdf = read_bdf(bdf_file);
  EXPECT_EQ(bdf.properties.at("FAMILY_NAME"), "\"my-font_ _v2_\"");
  EXPECT_EQ(run("bdftopcf -o '" + (work.path() / "f.pcf").string() + "' '" + bdf_file.string() + "'"), 0);
  EXPECT_EQ(run("fonttosfnt -o '" + (work.path() / "f.otb").string() + "' '" + bdf_file.string() + "' 2>/dev/null"), 0);
}

}  // namespace
}  // namespace ps_export_test

namespace ps_export_test {
namespace {

// A link standing where a font file would go is not written through: the run says so, and the
// file it points at keeps its bytes.
TEST(ExportFonts, ALinkWhereAFontFileGoesIsLeftAlone) {
  TempFolder work("font_link");
  const fs::path out = work.path() / "out";
  fs::create_directories(out);
  const fs::path target = work.path() / "precious.txt";
  std::ofstream(target) << "keep";
  for (const char* name : {"ROUND.bdf", "ROUND.psf"}) fs::create_symlink(target, out / name);
  const CommandResult result = run_export({"--bdf", "--psf", "-q", (SamplesDir / "ROUND.PFN").string(), out.string()}, work.path());
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("ROUND.bdf, a link"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("ROUND.psf, a link"), std::string::npos) << result.err;
  std::ifstream kept(target);
  std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "keep");
}

}  // namespace
}  // namespace ps_export_test

namespace ps_export_test {
namespace {

// A font header whose 94 glyphs are all 255 x 255, their bitmaps mostly beyond its few data
// bytes, and a font of random bytes: the export reports them as without the font options, and
// the fonts it writes of them are whole and taken by the tools.
TEST(ExportFonts, HostileFontsStillGiveWholeFonts) {
  TempFolder work("font_hostile");
  std::string huge(384 + 64, '\0');
  for (int c = 0; c < 95; ++c) {
    huge[static_cast<size_t>(4 + c)] = static_cast<char>(255);
    huge[static_cast<size_t>(99 + c)] = static_cast<char>(255);
  }
  for (size_t i = 384; i < huge.size(); ++i) huge[i] = static_cast<char>(0xA5);
  std::string noise(3000, '\0');
  uint32_t seed = 12345;
  for (char& byte : noise) {
    seed = seed * 1103515245u + 12345u;
    byte = static_cast<char>(seed >> 24);
  }
  for (const auto& [file, bytes] : {std::pair<std::string, std::string>{"HUGE.PFN", huge}, {"NOISE.PNF", noise}}) {
    SCOPED_TRACE(file);
    std::ofstream(work.path() / file, std::ios::binary) << bytes;
    const fs::path plain = work.path() / "plain";
    const fs::path out = work.path() / "out";
    fs::remove_all(plain);
    fs::remove_all(out);
    const CommandResult without = run_export({"-q", (work.path() / file).string(), plain.string()}, work.path());
    const CommandResult with = run_export({"--bdf", "--psf", "-q", (work.path() / file).string(), out.string()}, work.path());
    EXPECT_EQ(with.status, without.status);
    EXPECT_EQ(with.err, std::regex_replace(without.err, std::regex(plain.string()), out.string()));
    const std::string stem = fs::path(file).stem().string();
    if (!fs::exists(plain / "sheet.png")) {
      EXPECT_FALSE(fs::exists(out / (stem + ".bdf")));
      continue;
    }
    const BdfFont bdf = read_bdf(out / (stem + ".bdf"));
    EXPECT_EQ(bdf.declared_chars, static_cast<int>(bdf.glyphs.size()));
    EXPECT_GT(bdf.declared_chars, 0);
    EXPECT_TRUE(read_psf2(out / (stem + ".psf")).ok);
    EXPECT_EQ(run("bdftopcf -o '" + (work.path() / "h.pcf").string() + "' '" + (out / (stem + ".bdf")).string() + "'"), 0);
  }
}

}  // namespace
}  // namespace ps_export_test
