// The font display: the measures of a font, drawing one glyph with the line and page rules,
// and the screen that shows all of them.
#include "viewer/font_display.h"

#include "viewer/far_blocks.h"
#include "viewer/file_kinds.h"
#include "viewer/paths.h"
#include "viewer/ps_reading.h"
#include "viewer/screen/input.h"
#include "viewer/screen/screen.h"

// ShowFont takes three far blocks, LoadFont fills two of them and derives the spacing, and
// DrawGlyph expands one character at a time into the third and draws it. GlyphX and GlyphY carry
// the drawing position from glyph to glyph. DrawGlyph returns nothing, so ShowFont learns of a key
// at the page prompt through LastKey: Esc ends the display and Up starts again at the first
// character.
int16_t LineHeight = 2;
int16_t GlyphGap = 1;
uint16_t GlyphSkip = 0;
int16_t GlyphX = 0;
int16_t GlyphY = 0;

namespace {


constexpr int16_t PageLeft = 0;
constexpr int16_t PageTop = 25;
constexpr int16_t PageRight = 319;
constexpr int16_t PageBottom = 190;
constexpr int16_t FirstGlyphX = 4;
constexpr int16_t FirstGlyphY = 26;
constexpr int16_t PromptY = 192;
constexpr int16_t LineRight = 319;
constexpr int16_t ScreenLines = ScreenBottom + 1;
constexpr uint16_t GlyphImageBytes = 12000;

constexpr uint8_t Black = 0;
constexpr uint8_t Red = 2;
constexpr uint8_t White = 3;

// The glyph image: a ScreenImage of 12000 bytes that each glyph is expanded into.
pc::FarPtr GlyphImage{};

int16_t At(int value) { return static_cast<int16_t>(value); }

void WritePrompt(const char* prompt) {
  SetTextColors(Red, Black);
  WriteTextCentered(PromptY, TextFrom(prompt));
}

void FreshPage() {
  DrawBox(PageLeft, PageTop, PageRight, PageBottom, White, true);
  GlyphX = FirstGlyphX;
  GlyphY = FirstGlyphY;
}

// Expands `bytes` bytes of the bitmap that begins at `start` in GlyphData into the glyph
// image's pixels. Bytes that lie outside what was read from the file come out blank.
void ExpandBitmap(int32_t start, uint16_t bytes) {
  const pc::FarPtr pixels = ImagePixels(GlyphImage);
  // One bitmap byte becomes two image bytes. Clearing first removes the previous glyph and leaves
  // blank whatever the run below does not cover.
  pc::far_fill(pixels, 0, static_cast<uint16_t>(2u * bytes));
  const ByteRun run = BitmapWithin(start, bytes, GlyphDataLength);
  if (run.Count == 0) return;
  ExpandBits(pc::far_offset(GlyphData, static_cast<uint16_t>(run.DataFirst)),
             pc::far_offset(pixels, static_cast<uint16_t>(2 * run.BitmapFirst)), static_cast<uint16_t>(run.Count));
}

}  // namespace

void LoadFont(const SelectedFile& selection) {
  Text file_name = CurrentPath;
  AppendText(file_name, TextOfName(selection.Name));
  if (IsFontKind(selection.Kind)) AppendText(file_name, TextFrom(DataExtensions[selection.Kind]));
  ReadFontFile(file_name);
  uint8_t tallest = 0;
  uint8_t widest = 0;
  for (uint8_t c = FirstMeasuredChar; c <= LastShownChar; ++c) {
    if (IsSkippedChar(c)) continue;
    if (GlyphHeight(c) > tallest) tallest = GlyphHeight(c);
    if (GlyphWidth(c) > widest) widest = GlyphWidth(c);
  }
  LineHeight = At(tallest + LineSpacingRows);
  GlyphGap = GlyphGapOfWidest(widest);
  uint8_t block_prefix[NewFontBlockPrefix] = {};
  if (HasBlock(GlyphData)) pc::far_read(GlyphData, block_prefix, NewFontBlockPrefix);
  GlyphSkip = GlyphSkipOf(selection.Kind == KindNewFont, block_prefix, NewFontBlockPrefix);
}

void DrawGlyph(uint8_t c) {
  // Cleared so that the caller sees only a key pressed during this call.
  LastKey = 0;
  const int16_t w = GlyphWidth(c);
  const int16_t h = GlyphHeight(c);
  // Such a glyph takes no room either: the position stays where it was.
  if (w <= 1) return;
  const uint16_t row_bytes = static_cast<uint16_t>((w + 7) / 8);
  // At x = 299 a glyph 20 wide still fits; at x = 300 it moves to the next line.
  if (GlyphX + w > LineRight) {
    GlyphX = FirstGlyphX;
    GlyphY = At(GlyphY + LineHeight);
    // Tested only after a line change, with this glyph's own height: a glyph 16 high needs a new
    // page once GlyphY passes 174.
    if (GlyphY > PageBottom - h) {
      WritePrompt("More--Press any key");
      GetKey();
      if (LastKey == KeyEsc) return;
      // This box reaches down to 198 and so wipes the prompt at 192, which the page box, ending at
      // 190, would leave standing.
      DrawBox(1, 26, 318, 198, Black, true);
      FreshPage();
      // Up returns only after the page is fresh, so the restarted run begins at the top left.
      if (LastKey == KeyUp) return;
    }
  }
  // A glyph is cut at the bottom of the screen, which also keeps its image within the buffer.
  int16_t rows = MinOf(h, At(ScreenLines - GlyphY));
  // Each row takes 2 * row_bytes of the image: a width of 20 needs 3 bitmap bytes and 6 image
  // bytes.
  rows = MinOf(rows, At((GlyphImageBytes - ScreenImageHeaderBytes) / (2 * row_bytes)));
  if (rows < 0) rows = 0;
  const int32_t start = GlyphBitmapStart(FontHeaderBytes(), c, GlyphSkip);
  ExpandBitmap(start, static_cast<uint16_t>(row_bytes * rows));
  // The image is as wide as its whole bytes, 16 pixels for a glyph of 10. Under XOR the blank
  // padding leaves the page unchanged, and the position advances by the true width.
  WriteImageHeader(GlyphImage, ScreenImage{static_cast<uint16_t>(8 * row_bytes), static_cast<uint16_t>(rows)});
  DrawImage(GlyphX, GlyphY, GlyphImage, OpXor);
  GlyphX = At(GlyphX + w + GlyphGap);
}

void ShowFont(const SelectedFile& selection) {
  ClearGraphicsScreen();
  SetTextColors(Red, White);
  DrawPanel(28, 0, 291, 14, Red, White);
  WriteTextCentered(3, TextFrom("Cobaltan's PS Font Display"));
  SetTextColors(Red, Black);
  Text title = TextOfName(selection.Name);
  AppendText(title, TextFrom("  "));
  if (IsFontKind(selection.Kind)) AppendText(title, TextFrom(FormatNames[selection.Kind]));
  WriteTextCentered(16, title);
  FontHeader = TakeFarBlock(FontHeaderSize);
  GlyphData = TakeFarBlock(MaxGlyphData);
  GlyphImage = TakeFarBlock(GlyphImageBytes);
  const bool have_buffers = HasBlock(FontHeader) && HasBlock(GlyphData) && HasBlock(GlyphImage);
  if (have_buffers) LoadFont(selection);
  FreshPage();
  LastKey = 0;  // the key that chose the font is not a key of this screen
  if (have_buffers) {
    uint8_t c = FirstShownChar;
    while (c <= LastShownChar) {
      if (!IsSkippedChar(c)) {
        DrawGlyph(c);
        if (LastKey == KeyUp) {
          c = FirstShownChar;
          // Skips the increment below, so the font starts over at "!" itself.
          continue;
        }
        if (LastKey == KeyEsc) break;
      }
      ++c;
    }
  }
  // Esc leaves at once. Without buffers no glyph is drawn, but this prompt still waits for a key.
  if (LastKey != KeyEsc) {
    WritePrompt("Press any key to return");
    GetKey();
  }
  // Runs on every way out, and a block that was not obtained is passed over.
  GiveBackFarBlock(GlyphImage);
  GiveBackFarBlock(GlyphData);
  GiveBackFarBlock(FontHeader);
}

void ResetFontDisplay() {
  LineHeight = 2;
  GlyphGap = 1;
  GlyphSkip = 0;
  GlyphX = 0;
  GlyphY = 0;
  // The pointers are dropped without giving their blocks back, so call this only while ShowFont is
  // not running.
  GlyphImage = pc::FarPtr{};
  FontHeader = pc::FarPtr{};
  GlyphData = pc::FarPtr{};
  GlyphDataLength = 0;
}
