// Reading of the glyph text art: every code drawn once, whole rows, known symbols only.
#include <gtest/gtest.h>

#include <string>

#include "tools/alpha/alpha_layout.h"
#include "tools/alpha/glyph_art.h"

namespace data_tools {
namespace {

// Feeds the glyph reader small bands built in memory, plus the shipped art, and checks the pixels
// it returns or the exception it throws. rows_for() makes well-formed rows, a test alters single
// characters in them, and make_band() puts them into the form that the reader takes.
constexpr std::string_view kBlank = "................";
constexpr std::string_view kBar = "################";

// Rows for a band of `count` glyphs, all the same; the strings live as long as the test.
std::array<std::string, 16> rows_for(int count, std::string_view glyph_row) {
  std::array<std::string, 16> rows;
  for (std::string& row : rows) {
    for (int g = 0; g < count; ++g) {
      // Two glyphs make 16 + 1 + 16 = 33 characters, with the gap at index 16.
      row += (g > 0 ? " " : "") + std::string(glyph_row);
    }
  }
  return rows;
}

// Both callers keep the characters and rows alive for as long as the band is in use.
GlyphBand make_band(std::string_view characters, const std::array<std::string, 16>& rows) {
  GlyphBand band;
  band.characters = characters;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    band.rows[i] = rows[i];
  }
  return band;
}

TEST(GlyphArt, ShippedArtDrawsEveryCodeOnce) {
  const auto glyphs = read_glyph_bands(glyph_bands(), kFirstGlyphCode, kGlyphCount);
  EXPECT_EQ(glyphs.size(), static_cast<std::size_t>(kGlyphCount));
}

TEST(GlyphArt, ReadsSetAndClearPixels) {
  auto rows = rows_for(2, kBlank);
  // Only the second glyph has a filled row, so a mix-up of glyphs or rows shows.
  rows[3] = std::string(kBlank) + " " + std::string(kBar);
  const GlyphBand bands[] = {make_band("AB", rows)};
  const auto glyphs = read_glyph_bands(bands, 'A', 2);
  ASSERT_EQ(glyphs.size(), 2U);
  EXPECT_EQ(glyphs[0].at(0, 3), 0);
  // A '#' becomes colour 15 and a '.' becomes 0.
  EXPECT_EQ(glyphs[1].at(0, 3), 15);
  EXPECT_EQ(glyphs[1].at(15, 3), 15);
  EXPECT_EQ(glyphs[1].at(15, 4), 0);
}

TEST(GlyphArt, RejectsMalformedBands) {
  struct Case {
    const char* what;
    std::string characters;
    std::array<std::string, 16> rows;
    int count;
  };
  auto short_row = rows_for(1, kBlank);
  short_row[5].pop_back();
  auto bad_symbol = rows_for(1, kBlank);
  bad_symbol[2][4] = 'x';
  auto no_gap = rows_for(2, kBlank);
  // Fills the gap but keeps the row's length, so only the separator is wrong.
  no_gap[0][16] = '.';
  // The last value is how many codes, starting from 'A', the art must cover: with 2, drawing only
  // "A" leaves out 'B'.
  const std::vector<Case> cases = {
      {"a row one pixel short", "A", short_row, 1},
      {"an unknown symbol", "A", bad_symbol, 1},
      {"glyphs not separated by a space", "AB", no_gap, 2},
      {"a code drawn twice", "AA", rows_for(2, kBlank), 2},
      {"a code missing", "A", rows_for(1, kBlank), 2},
      {"a code outside the table", "Z", rows_for(1, kBlank), 1},
  };
  for (const Case& c : cases) {
    const GlyphBand bands[] = {make_band(c.characters, c.rows)};
    EXPECT_THROW(read_glyph_bands(bands, 'A', c.count), std::invalid_argument) << c.what;
  }
}

}  // namespace
}  // namespace data_tools
