// The viewer's fixed images in far memory: the page picture, the highlight bar, and the two
// scroll marks drawn from their pixel patterns.
#include "viewer/program_images.h"

#include "viewer/far_blocks.h"
#include "viewer/screen/screen.h"

// Keeps the fixed screen images in a single far memory block, laid end to end: page picture,
// highlight bar, then the two marks. TakeProgramImages takes the block, points the four public
// pointers into it and fills in headers and pixels; until it succeeds they are not to be drawn
// from. The sizes are worked out at compile time, so the pointers and the block agree.
pc::FarPtr PagePicture{};
pc::FarPtr HighlightBar{};
pc::FarPtr MoreAbove{};
pc::FarPtr MoreBelow{};

namespace {

pc::FarPtr ImagesBlock{};

// Four pixels share a byte and each row is rounded up to whole bytes: 49 pixels take 13 bytes, so
// a mark has 6 x 13 = 78 bytes after its header.
constexpr uint16_t RecordBytes(uint16_t width, uint16_t height) {
  return static_cast<uint16_t>(ScreenImageHeaderBytes + (width + 3) / 4 * height);
}
constexpr uint16_t PictureBytes = RecordBytes(PictureWidth, PictureHeight);
// Sized for the wider of the two bar widths, so SetHighlightWidth must not be given more than 168.
constexpr uint16_t HighlightBytes = RecordBytes(HighlightFileWidth, HighlightRows);
constexpr uint16_t MoreMarkBytes = RecordBytes(MoreMarkWidth, MoreMarkHeight);
constexpr uint16_t ImagesBytes = static_cast<uint16_t>(PictureBytes + HighlightBytes + 2 * MoreMarkBytes);

// '#' is colour 3, '.' colour 0, leftmost pixel first.
constexpr const char* MoreAboveRows[MoreMarkHeight] = {
    "###..####..###..###...###......##.......####..###",
    "##....###...#...##..#..###..##..##..#######....##",
    "#......##.......#..###..##.....###....####......#",
    "###..####..#.#..##..#..###..##..##..########..###",
    "###..####..###..###...###...##..#.......####..###",
    "#################################################",
};
constexpr const char* MoreBelowRows[MoreMarkHeight] = {
    "#################################################",
    "###..####..###..###...###......##.......####..###",
    "###..####...#...##..#..###..##..##..########..###",
    "#......##.......#..###..##.....###....####......#",
    "##....###..#.#..##..#..###..##..##..#######....##",
    "###..####..###..###...###...##..#.......####..###",
};

constexpr bool RowsAreMarkWide(const char* const (&rows)[MoreMarkHeight]) {
  for (const char* row : rows) {
    uint16_t length = 0;
    while (row[length] != 0) ++length;
    if (length != MoreMarkWidth) return false;
  }
  return true;
}
// FillMark indexes the rows by pixel number, so a row shorter than 49 characters would be read
// past its end; this stops the build instead.
static_assert(RowsAreMarkWide(MoreAboveRows) && RowsAreMarkWide(MoreBelowRows));

void FillMark(pc::FarPtr image, const char* const (&rows)[MoreMarkHeight]) {
  WriteImageHeader(image, ScreenImage{MoreMarkWidth, MoreMarkHeight});
  const uint16_t row_bytes = ImageRowBytes(MoreMarkWidth);
  pc::FarPtr row_at = ImagePixels(image);
  for (const char* row : rows) {
    for (uint16_t b = 0; b < row_bytes; ++b) {
      uint8_t value = 0;
      for (uint16_t p = 0; p < 4; ++p) {
        // The last byte of a row holds pixel 48 and three places beyond the mark, which stay 0.
        const uint16_t x = static_cast<uint16_t>(4 * b + p);
        const uint8_t color = (x < MoreMarkWidth && row[x] == '#') ? 3 : 0;
        // The leftmost pixel goes into the top two bits: "##.." becomes 11110000b, or F0h.
        value = static_cast<uint8_t>(value | (color << (6 - 2 * p)));
      }
      pc::pokeb(pc::far_offset(row_at, b), value);
    }
    row_at = pc::far_offset(row_at, row_bytes);
  }
}

}  // namespace

// Only the header changes. Every pixel byte is FFh, so the bar is solid at either width without
// being filled again.
void SetHighlightWidth(uint16_t width) { WriteImageHeader(HighlightBar, ScreenImage{width, HighlightRows}); }

bool TakeProgramImages() {
  ImagesBlock = TakeFarBlock(ImagesBytes);
  if (!HasBlock(ImagesBlock)) return false;
  PagePicture = ImagesBlock;
  HighlightBar = pc::far_offset(PagePicture, PictureBytes);
  MoreAbove = pc::far_offset(HighlightBar, HighlightBytes);
  MoreBelow = pc::far_offset(MoreAbove, MoreMarkBytes);
  // The pixels are left as they are, since ExpandBits fills them before a picture is drawn.
  WriteImageHeader(PagePicture, ScreenImage{PictureWidth, PictureHeight});
  SetHighlightWidth(HighlightFileWidth);
  pc::far_fill(ImagePixels(HighlightBar), 0xFF, static_cast<uint16_t>(HighlightBytes - ScreenImageHeaderBytes));
  FillMark(MoreAbove, MoreAboveRows);
  FillMark(MoreBelow, MoreBelowRows);
  return true;
}

void GiveBackProgramImages() {
  // The other pointers lie inside this block, so it alone is given back, and all are then cleared.
  GiveBackFarBlock(ImagesBlock);
  ResetProgramImages();
}

void ResetProgramImages() {
  ImagesBlock = pc::FarPtr{};
  PagePicture = pc::FarPtr{};
  HighlightBar = pc::FarPtr{};
  MoreAbove = pc::FarPtr{};
  MoreBelow = pc::FarPtr{};
}
