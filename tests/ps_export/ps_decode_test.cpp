// The shared decoding of the PS formats (viewer/ps_decode.h) on the cases that pin each rule:
// kinds by name, layouts, counts from headers and sizes, where pictures lie, pixels, names, and
// a font's glyph entries, New PSfnt block and bitmap bounds.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "host/common/sharp_scale.h"
#include "pc/video/palette.h"
#include "viewer/ps_decode.h"

namespace {

TEST(PsDecode, KindsByNameLookAtTheLastFiveCharacters) {
  // The up to three letters after the first dot among the last five characters.
  const std::pair<const char*, uint8_t> cases[] = {
      {"C:\\PS\\BIRDS.DAT", LibraryDat}, {"SEA.POG", LibraryPog},    {"SKY.PNG", LibraryPng},
      {"HOME.SHP", LibraryShp},          {"BIRDS.NAM", LibraryNames}, {"BIRDS.dat", LibraryNames},
      {"A.DATX", LibraryDat},            {"DAT", LibraryNames},       {"X.DA", LibraryNames},
      {"C:\\A.B\\FILE", LibraryNames},   {"", LibraryNames}};
  for (const auto& [name, kind] : cases) {
    EXPECT_EQ(LibraryKindOfName(name, static_cast<uint16_t>(std::string(name).size())), kind) << name;
  }
}

TEST(PsDecode, LayoutsCountsAndPicturePositions) {
  const RecordLayout dat = LayoutOfKind(LibraryDat, 16);
  const RecordLayout pog = LayoutOfKind(LibraryPog, 16);
  const RecordLayout shp = LayoutOfKind(LibraryShp, 16);
  const RecordLayout names = LayoutOfKind(LibraryNames, 16);
  EXPECT_EQ(RecordsInSize(dat, 2 * 572 + 56), 2);  // the last 56 bytes are ignored
  EXPECT_EQ(RecordsInSize(shp, 1154), 2);
  EXPECT_EQ(PicturePosition(shp, 2), 581u);        // PMaster record 2: bytes 581 to 1152
  EXPECT_TRUE(PictureWithin(shp, 2, 1154));
  EXPECT_FALSE(PictureWithin(shp, 3, 1154));
  EXPECT_EQ(PicturePosition(pog, 1), 10u);
  EXPECT_EQ(RecordsInSize(names, 37), 2);
  EXPECT_EQ(RecordsInSize(dat, 0xFFFFFFFFu), 0xFFFF);  // capped at the largest count
  EXPECT_TRUE(CountsFromHeader(LibraryPog) && CountsFromHeader(LibraryPng));
  EXPECT_FALSE(CountsFromHeader(LibraryDat) || CountsFromHeader(LibraryShp));
  const uint8_t header[LibraryHeaderSize] = {0, 0, 0, 1, 0, 0, 0, 0, 5, 1};
  EXPECT_EQ(HeaderImageCount(header, 10), 261);
  EXPECT_EQ(HeaderImageCount(header, 9), 5);  // the high byte was not read
  EXPECT_EQ(HeaderImageCount(header, 3), 0);
}

TEST(PsDecode, PixelsAndNames) {
  std::array<uint8_t, PsImageBytes> image{};
  image[0] = 0x80;                        // (0, 0)
  image[51 * 11 + 10] = 0x01;             // (87, 51)
  EXPECT_TRUE(PsImagePixel(image.data(), 0, 0));
  EXPECT_FALSE(PsImagePixel(image.data(), 1, 0));
  EXPECT_TRUE(PsImagePixel(image.data(), 87, 51));
  EXPECT_FALSE(PsImagePixel(image.data(), 88, 51));  // outside: clear, and nothing read
  const std::pair<std::string, uint8_t> names[] = {
      {std::string("EAGLE") + std::string(11, '\0'), 5}, {"EAGLE           ", 5},
      {std::string("EAGLE  ") + std::string(9, '\0'), 5}, {std::string(16, '\0'), 0},
      {"SIXTEEN LETTERS!", 16}, {std::string("A\0B", 3) + std::string(13, ' '), 3}};
  for (const auto& [record, length] : names) {
    EXPECT_EQ(TrimmedNameLength(reinterpret_cast<const uint8_t*>(record.data())), length) << record;
  }
}

TEST(PsDecode, GlyphEntriesBlockAndBounds) {
  std::array<uint8_t, FontHeaderSize> header{};
  header[GlyphWidthsOffset + 1] = 12;   // "!"
  header[GlyphHeightsOffset + 1] = 10;
  header[GlyphOffsetsOffset + 2] = 0x00;  // "!" at 0x1000
  header[GlyphOffsetsOffset + 3] = 0x10;
  header[GlyphOffsetsOffset + 4] = 0x14;  // '"' at 0x1014
  header[GlyphOffsetsOffset + 5] = 0x10;
  const GlyphEntry bang = GlyphEntryOf(header.data(), '!');
  EXPECT_EQ(bang.Width, 12);
  EXPECT_EQ(bang.Height, 10);
  EXPECT_EQ(bang.RowBytes, 2);
  EXPECT_EQ(GlyphEntryOf(header.data(), 200).Position, GlyphEntryOf(header.data(), ' ').Position);
  EXPECT_EQ(GlyphBitmapStart(header.data(), '!', 0), 0);
  EXPECT_EQ(GlyphBitmapStart(header.data(), '"', 7), 0x14 + 7);
  EXPECT_EQ(GlyphBitmapStart(header.data(), ' ', 0), -0x1000);

  std::array<uint8_t, NewFontBlockPrefix> block{};
  block[NewFontFactorA] = 10;
  block[NewFontFactorB] = 20;
  EXPECT_EQ(GlyphSkipOf(true, block.data(), block.size()), 417);
  EXPECT_EQ(GlyphSkipOf(true, block.data(), NewFontFactorB), 217);  // b not there: 0
  EXPECT_EQ(GlyphSkipOf(false, block.data(), block.size()), 0);

  struct Bounds {
    int32_t start;
    uint32_t bytes, length;
    ByteRun run;
  };
  const Bounds bounds[] = {
      {0, 20, 100, {0, 0, 20}},    {90, 20, 100, {90, 0, 10}}, {-5, 20, 100, {0, 5, 15}},
      {100, 20, 100, {0, 0, 0}},   {-30, 20, 100, {0, 0, 0}},  {-5, 20, 3, {0, 5, 3}},
      {0x7FFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, {0x7FFFFFFF, 0, 0x80000000u}}};
  for (const Bounds& b : bounds) {
    const ByteRun run = BitmapWithin(b.start, b.bytes, b.length);
    EXPECT_EQ(run.DataFirst, b.run.DataFirst) << b.start;
    EXPECT_EQ(run.BitmapFirst, b.run.BitmapFirst) << b.start;
    EXPECT_EQ(run.Count, b.run.Count) << b.start;
  }
}

TEST(PsDecode, TheViewersScreenAsTheExportSeesItIsTheMachinesOwn) {
  // The colours the viewer sets, as RGB, and its pixel on a 4:3 monitor, which the export uses
  // without the machine, are what the machine's palette and the hosts' sharp scaling make.
  for (uint8_t colour = 0; colour < 4; ++colour) {
    EXPECT_EQ(ViewerColoursRgb[colour], pc::palette_register_rgb(ViewerPaletteColors[colour])) << int{colour};
  }
  constexpr host::PixelBlock block = host::sharp_4x3_block(ViewerScreenWidth, ViewerScreenHeight);
  EXPECT_EQ(block.w, ViewerPixelAcross);
  EXPECT_EQ(block.h, ViewerPixelDown);
}

}  // namespace
