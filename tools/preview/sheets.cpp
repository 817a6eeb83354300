// Composition of the preview sheets from the shapes and alpha files as they ship.
#include "tools/preview/sheets.h"

#include <array>
#include <string>
#include <string_view>

#include "tools/alpha/alpha_layout.h"
#include "tools/flags/shapes_layout.h"
#include "tools/imaging/image_block.h"

namespace data_tools {
namespace {

// Composes both sheets as grids of palette indices. The sheet functions work out cell corners and
// pass them with the file bytes to put_shape and put_glyph, which find a block, decode it and copy
// it through put_picture. A block that is out of range or does not decode draws nothing and stops
// nothing else. Later drawing covers earlier drawing, so backgrounds must come first.
constexpr int kFlagCellWidth = 64;
constexpr int kFlagCellHeight = 32;
constexpr int kLabelHeight = 16;
constexpr int kFlagsPerRow = 7;
constexpr int kSheetMargin = 8;

// Copies a picture onto the screen with its top-left corner at (x, y), opaque over its rectangle.
void put_picture(IndexedImage& screen, const IndexedImage& picture, int x, int y) {
  for (int j = 0; j < picture.height(); ++j) {
    for (int i = 0; i < picture.width(); ++i) {
      if (screen.contains(x + i, y + j)) {
        screen.at(x + i, y + j) = picture.at(i, j);
      }
    }
  }
}

// Both corners are included: x1 = 5 and x2 = 8 paint four columns. Reversed corners paint nothing,
// and pixels off the sheet are skipped.
void fill_rect(IndexedImage& screen, int x1, int y1, int x2, int y2, Colour colour) {
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (screen.contains(x, y)) {
        screen.at(x, y) = index_of(colour);
      }
    }
  }
}

void frame_rect(IndexedImage& screen, int x1, int y1, int x2, int y2, Colour colour) {
  fill_rect(screen, x1, y1, x2, y1, colour);
  fill_rect(screen, x1, y2, x2, y2, colour);
  fill_rect(screen, x1, y1, x1, y2, colour);
  fill_rect(screen, x2, y1, x2, y2, colour);
}

void put_shape(IndexedImage& screen, std::span<const std::uint8_t> shapes, int picture, int x, int y) {
  const std::size_t start = shape_offsets[static_cast<std::size_t>(picture)];
  // subspan needs an offset within the span, so a file too short for this picture ends here.
  if (start >= shapes.size()) {
    return;
  }
  if (const auto image = decode_image_block(shapes.subspan(start))) {
    put_picture(screen, *image, x, y);
  }
}

// Draws one glyph tinted as the large-letter printer does: the intensity plane always, the red,
// green and blue planes only where bits 2, 1 and 0 of the colour are set.
void put_glyph(IndexedImage& screen, std::span<const std::uint8_t> alpha, unsigned char code, int x, int y,
               Colour tint) {
  // Small letters use the capitals' glyphs: 'g' is 103, and 103 - 32 = 71 is 'G'. The marks after
  // 'z' shift too, '{' from 123 to 91, which is above 'Z' and so gets the substitute glyph below.
  int c = code >= 'a' ? code - 32 : code;
  if (c < kFirstGlyphCode || c > 'Z') {
    c = kNoGlyphCode;
  }
  const std::size_t start = glyph_offset(c);
  // The whole block must lie in the file, since subspan with a count may not reach past the end.
  if (start + kGlyphBlockBytes > alpha.size()) {
    return;
  }
  auto image = decode_image_block(alpha.subspan(start, kGlyphBlockBytes));
  if (!image) {
    return;
  }
  // A tint with low bits 100 keeps only the intensity and red planes. The mask can only clear
  // bits, so black pixels of the glyph stay black.
  const auto keep = static_cast<std::uint8_t>(kIntensityBit | (index_of(tint) & 0x07));
  for (int j = 0; j < image->height(); ++j) {
    for (int i = 0; i < image->width(); ++i) {
      image->at(i, j) = static_cast<std::uint8_t>(image->at(i, j) & keep);
    }
  }
  put_picture(screen, *image, x, y);
}

void print_large(IndexedImage& screen, std::span<const std::uint8_t> alpha, std::string_view text, int x, int y,
                 Colour tint) {
  for (const char c : text) {
    put_glyph(screen, alpha, static_cast<unsigned char>(c), x, y, tint);
    // The position moves on even when a glyph was not drawn, so the rest of the line keeps its
    // place.
    x += kGlyphSize;
  }
}

}  // namespace

IndexedImage flag_sheet(std::span<const std::uint8_t> shapes, std::span<const std::uint8_t> alpha) {
  // The quit dialog's window, (218, 72)-(418, 126), with picture 0 at (228, 77) inside it.
  constexpr int kDialogWidth = 201;
  // The corners are inclusive, hence 126 - 72 + 1 = 55 rows and 418 - 218 + 1 = 201 columns.
  constexpr int kDialogHeight = 55;
  constexpr int kPictureInDialogX = 10;
  constexpr int kPictureInDialogY = 5;
  const int cell_height = kFlagCellHeight + kLabelHeight;
  // Rounds up so that a part-filled last row counts: (26 + 7 - 1) / 7 = 4.
  const int flag_rows = (kLetterCount + kFlagsPerRow - 1) / kFlagsPerRow;
  const int width = 2 * kSheetMargin + kFlagsPerRow * kFlagCellWidth;
  // The three margins lie above the flags, between flags and window, and below the window: 24 + 4
  // * 48 + 55 = 271.
  const int height = 3 * kSheetMargin + flag_rows * cell_height + kDialogHeight;
  IndexedImage screen(width, height, index_of(Colour::black));
  for (int letter = 0; letter < kLetterCount; ++letter) {
    const int x = kSheetMargin + (letter % kFlagsPerRow) * kFlagCellWidth;
    // Letter 9, 'J', falls in column 2 of row 1, so its corner is (8 + 2 * 64, 8 + 48) = (136,
    // 56).
    const int y = kSheetMargin + (letter / kFlagsPerRow) * cell_height;
    put_shape(screen, shapes, kFirstFlagPicture + letter, x, y);
    // The closing zero is needed because the array reaches print_large as a string_view, which
    // measures it up to the zero.
    const char label[] = {static_cast<char>('A' + letter), '\0'};
    print_large(screen, alpha, label, x + (kMaxFlagPictureWidth - kGlyphSize) / 2, y + kFlagCellHeight, Colour::white);
  }
  const int x = kSheetMargin;
  const int y = 2 * kSheetMargin + flag_rows * cell_height;
  // The white fill must come before the frame and the picture, or it would cover them.
  fill_rect(screen, x, y, x + kDialogWidth - 1, y + kDialogHeight - 1, Colour::white);
  frame_rect(screen, x, y, x + kDialogWidth - 1, y + kDialogHeight - 1, Colour::light_red);
  put_shape(screen, shapes, kQuitPicture, x + kPictureInDialogX, y + kPictureInDialogY);
  put_shape(screen, shapes, kSparePictures[0], x + kDialogWidth + 16, y + 8);
  put_shape(screen, shapes, kSparePictures[1], x + kDialogWidth + 56, y + 8);
  return screen;
}

IndexedImage glyph_sheet(std::span<const std::uint8_t> alpha) {
  constexpr int kScreenWidth = 640;
  constexpr int kScreenHeight = 200;
  constexpr int kGlyphsPerRow = 20;
  constexpr int kCellPitch = 30;
  IndexedImage screen(kScreenWidth, kScreenHeight, index_of(Colour::black));
  for (int code = kFirstGlyphCode; code <= kLastGlyphCode; ++code) {
    const int index = code - kFirstGlyphCode;
    const int x = 14 + (index % kGlyphsPerRow) * kCellPitch;
    const int y = 4 + (index / kGlyphsPerRow) * (kGlyphSize + 6);
    // The frame runs one pixel outside the glyph, so the opaque glyph drawn next does not cover
    // it.
    frame_rect(screen, x - 1, y - 1, x + kGlyphSize, y + kGlyphSize, Colour::dark_grey);
    put_glyph(screen, alpha, static_cast<unsigned char>(code), x, y, Colour::white);
  }
  struct SampleLine {
    std::string_view text;
    Colour tint;
  };
  constexpr std::array<SampleLine, 6> kSamples = {{
      {"LET'S ALL LEARN TO READ THE FLAGS", Colour::white},
      {"KEEP THOSE FLAGS FLYING!", Colour::yellow},
      {"PRESS SPACE BAR   X-RAY  WHISKY", Colour::light_red},
      {"THE QUICK BROWN FOX JUMPS OVER THE LAZY", Colour::light_cyan},
      {"DOG? 0123456789 \"#$%&'()*+,-./:;<=>@", Colour::light_green},
      {"NO GLYPH: {|}~ -> [ [ [  SIZE 16 X 16", Colour::light_blue},
  }};
  // Starts below the three glyph rows: 4 + 3 * 22 + 4 = 74. Six lines of 16 then end at 170,
  // within the 200 rows.
  int y = 4 + 3 * (kGlyphSize + 6) + 4;
  for (const SampleLine& line : kSamples) {
    // The longest sample has 39 characters and ends at 10 + 39 * 16 = 634, just inside the 640
    // columns.
    print_large(screen, alpha, line.text, 10, y, line.tint);
    y += kGlyphSize;
  }
  return screen;
}

}  // namespace data_tools
