// The viewer's screen: the 320 x 200 four-colour graphics mode, rectangles, text in the built-in
// 8 x 8 font, two-bit images combined with the screen, shadowed panels, and the drive test.
// Everything is drawn straight into display memory at B800h; the video BIOS only sets the mode
// and the palette.
//
// The screen is 320 pixels across and 200 lines down, 2 bits a pixel, 4 pixels a byte with the
// leftmost pixel in the highest bits. Line y starts at 8192 x (y mod 2) + 80 x (y div 2).
// Colour 0 shows black, 1 cyan, 2 red, 3 white (light grey); every colour argument uses only its
// two lowest bits. Lines and boxes are clipped to the drawing window (0, 0)-(319, 199); text and
// images are not clipped, keeping them on the screen is the caller's part.
#pragma once
#include <array>
#include <cstdint>

#include "services/far.h"
#include "viewer/ps_decode.h"
#include "viewer/screen/text_utils.h"

constexpr int16_t ScreenRight = ViewerScreenWidth - 1;
constexpr int16_t ScreenBottom = ViewerScreenHeight - 1;

// --- Start-up and the video mode ---
// True when the video BIOS answers the EGA information request; decided by InitScreen.
extern bool EgaPresent;
// The EGA colour each of the four pixel values shows as on an EGA or VGA: ViewerPaletteColors
// (ps_decode.h), where the export finds them too.
// Puts the screen unit's state back to its values at load (colours 3 on 0, position 0, 0,
// the built-in font) and decides EgaPresent. Called once before anything is drawn.
void InitScreen();
// Sets BIOS video mode `mode`; mode 4 becomes mode 5 without an EGA. Unless `palette_flag` is
// 255, on an EGA or VGA the palette registers 0-3 are set to black, cyan, red and light grey.
void SetScreenMode(uint8_t mode, uint8_t palette_flag);

// --- Rectangles ---
// An outline (the four edges) or a filled rectangle; the corners may come in either order.
// A horizontal line off the screen's lines is left out and its ends are clipped to 0..319; a
// vertical one off the screen's columns is left out and its ends are clipped to 0..199.
void DrawBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t color, bool filled);
// The whole screen in colour 0.
void ClearGraphicsScreen();

// --- Text ---
// Ink is the colour of a glyph's set pixels, paper that of its clear ones: text is opaque.
// 255 leaves that colour as it is.
void SetTextColors(uint8_t ink, uint8_t paper);
void GetTextColors(uint8_t& ink, uint8_t& paper);
// The top-left pixel of the next character; -1 leaves that coordinate as it is.
void SetTextPos(int16_t x, int16_t y);
void GetTextPos(int16_t& x, int16_t& y);
// Draws the text at the text position and moves the position past it. Each glyph is drawn as
// two whole screen bytes a row, so x acts as if rounded down to a multiple of 4. Code 0 is a
// line break (x to 0, y down 8), and so is a character that would pass x 319; y is not checked
// against the bottom of the screen.
void WriteText(const Text& text);
void WriteTextAt(int16_t x, int16_t y, const Text& text);
// The text at x = (320 - 8 x length) div 2 on line y (-1: the current line).
void WriteTextCentered(int16_t y, const Text& text);

// --- Images ---
// A ScreenImage record lies in memory as: width (16-bit, pixels), height (16-bit, lines), then
// `height` rows of (width + 3) div 4 bytes, 2 bits a pixel, leftmost pixel in the highest bits.
struct ScreenImage {
  uint16_t width;
  uint16_t height;
};
constexpr uint16_t ScreenImageHeaderBytes = 4;
ScreenImage ReadImageHeader(pc::FarPtr image);
void WriteImageHeader(pc::FarPtr image, ScreenImage header);
// Where the record's pixel rows begin, and the bytes of one row.
pc::FarPtr ImagePixels(pc::FarPtr image);
uint16_t ImageRowBytes(uint16_t width);

// How DrawImage combines each image pixel with the screen pixel under it.
constexpr uint8_t OpCopy = 0;    // the image pixel
constexpr uint8_t OpInvert = 1;  // the image pixel with both bits inverted (c becomes 3 - c)
constexpr uint8_t OpXor = 2;     // screen XOR image
constexpr uint8_t OpAnd = 3;     // screen AND image
constexpr uint8_t OpOr = 4;      // screen OR image

// Draws the ScreenImage record at `image` with its top-left pixel at (x, y). Only the pixels of
// the image's area change: those left of x and right of x + width - 1 keep their colour, also
// the ones the last byte of a row holds beyond the width. Not clipped: the image must lie on
// the screen. An operation other than OpCopy..OpOr changes nothing.
void DrawImage(int16_t x, int16_t y, pc::FarPtr image, uint8_t operation);
// Turns `count` bytes of one-bit pixels into 2 x `count` bytes of two-bit pixels: each bit
// becomes two equal bits (set gives colour 3, clear colour 0), high nibble first.
void ExpandBits(pc::FarPtr source, pc::FarPtr destination, uint16_t count);

// --- Panels ---
// A panel filled with `fill` and outlined in `border`, seen at (x1, y1)-(x2 - 2, y2 - 2), with
// a cyan shadow two pixels wide along its right and bottom edges.
void DrawPanel(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t border, uint8_t fill);
// A panel in the current text colours around `lines` lines of text whose first line starts at
// (x, y), symmetric about the middle of the screen, with a second inner outline when `double_border`.
// The text is the caller's to draw.
void DrawTextBox(int16_t x, int16_t y, int16_t lines, bool double_border);
// 152 - 4 x length: the x for DrawTextBox that centres a panel as wide as the text.
int16_t BoxLeftFor(const Text& text);

// --- Drives ---
// True when DOS accepts the letter (either case) as the current drive. The drive that was
// current stays current; no disk is touched.
bool DriveExists(char letter);

// --- The built-in font ---
// 8 x 8 glyphs for the character codes 1 to 255 (glyph c - 1 for code c): 8 bytes a glyph, a
// row a byte from the top, leftmost pixel in the highest bit. Code 0 has no glyph.
using Glyph = std::array<uint8_t, 8>;
constexpr int BuiltinFontGlyphs = 255;
extern const std::array<Glyph, BuiltinFontGlyphs> BuiltinFont;
