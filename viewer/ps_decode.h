// The PS file formats as functions of their bytes: the layout of a picture library's records,
// its picture count, a picture's bits, a name record's text, and a font's glyph table and where
// each glyph's bitmap lies. The viewer and the export tool both read files through these, so
// they cannot disagree about one. Nothing here reads a file; every function stays within the
// bytes it is given, whatever they hold. All multi-byte numbers are little-endian.
#pragma once
#include <cstdint>

// --- PsImage: 88 x 52, one bit a pixel, 11 bytes a row from the top, highest bit leftmost;
// a set bit is a pixel of the picture (shown black on white). ---
constexpr uint16_t PsImageWidth = 88;
constexpr uint16_t PsImageRowBytes = 11;
constexpr uint16_t PsImageRows = 52;
constexpr uint16_t PsImageBytes = PsImageRowBytes * PsImageRows;  // 572

// --- The kinds of PS file ---
// FileKind codes.
constexpr uint8_t KindNone = 0;
constexpr uint8_t KindOldPs = 1;    // listed by ".NAM", pictures in ".DAT"
constexpr uint8_t KindNewPs = 2;    // ".POG" with names in ".PNM"
constexpr uint8_t KindHiresPs = 3;  // ".PNG" with names in ".PNM"
constexpr uint8_t KindPMaster = 4;  // ".SHP" with names in ".SDR"
constexpr uint8_t KindOldFont = 5;  // ".PFN"
constexpr uint8_t KindNewFont = 6;  // ".PNF"
constexpr uint8_t LastFileKind = KindNewFont;
constexpr uint8_t LastLibraryKind = KindPMaster;

constexpr uint8_t CaptionLength = 9;
constexpr uint8_t ExtensionLength = 4;  // the dot and three letters

// Indexed by FileKind; entry 0 is eight spaces or empty. The captions are filled out with
// spaces to 9 characters.
extern const char FormatNames[LastFileKind + 1][CaptionLength + 1];
extern const char DataExtensions[LastFileKind + 1][ExtensionLength + 1];
extern const char NameExtensions[LastLibraryKind + 1][ExtensionLength + 1];
// The extension by which the selector lists a kind: an old PS library by its names file, the
// others by their data file.
extern const char ListedExtensions[LastFileKind + 1][ExtensionLength + 1];

// --- Picture libraries ---
// LibraryKind, from a file's extension; names files are kind 0.
constexpr uint8_t LibraryNames = 0;
constexpr uint8_t LibraryDat = 1;  // old PS: no header, records of 572
constexpr uint8_t LibraryPog = 2;  // new PS: 10-byte header, records of 572
constexpr uint8_t LibraryPng = 3;  // hires PS: as new PS
constexpr uint8_t LibraryShp = 4;  // PMaster: no header, records of 577 with the picture at 4

constexpr uint16_t PlainRecordSize = PsImageBytes;
constexpr uint16_t PMasterRecordSize = 577;
constexpr uint16_t PMasterImageOffset = 4;
constexpr uint16_t NameRecordSize = 16;

// LibraryHeader: the 10-byte header of new PS and hires PS files. Only the count is read; a
// header the viewer writes holds 0, 256, 0 and the count.
constexpr uint16_t LibraryHeaderSize = 10;
constexpr uint16_t LibraryHeaderCountOffset = 8;
constexpr uint16_t LibraryHeaderSecondWord = 256;

// The kind of a library file by its name: the up to three characters after the first "."
// among the last five characters, "DAT" 1, "POG" 2, "PNG" 3, "SHP" 4 (capitals only, as DOS
// names are), anything else 0.
uint8_t LibraryKindOfName(const char* name, uint16_t length);

// Where things lie in a library file of one kind.
struct RecordLayout {
  uint16_t HeaderSize = 0;
  uint16_t RecordSize = 0;
  uint16_t ImageOffset = 0;  // where the picture begins within a record
};
// The layout of a kind; `names_record_size` is the record size of kind 0.
RecordLayout LayoutOfKind(uint8_t kind, uint16_t names_record_size);
// Whether the picture count of a kind comes from the header (kinds 2 and 3) rather than from the
// file's size.
bool CountsFromHeader(uint8_t kind);
// The count in a header of which `length` bytes could be read (bytes not read count as 0).
uint16_t HeaderImageCount(const uint8_t* header, uint32_t length);
// The number of whole records in a file of `file_size` bytes (at most 65535).
uint16_t RecordsInSize(const RecordLayout& layout, uint32_t file_size);
// The file position of record n (from 1; record 0 is taken as record 1).
uint32_t RecordPosition(const RecordLayout& layout, uint16_t n);
// The file position of the picture of record n, and whether all of it lies within the file.
uint32_t PicturePosition(const RecordLayout& layout, uint16_t n);
bool PictureWithin(const RecordLayout& layout, uint16_t n, uint32_t file_size);
// Whether pixel (x, y) of a 572-byte PsImage is set; pixels outside 88 x 52 are clear.
bool PsImagePixel(const uint8_t* image, uint16_t x, uint16_t y);

// The length of a 16-byte name record's text: trailing 00h bytes removed, then trailing spaces.
uint8_t TrimmedNameLength(const uint8_t* record);

// --- PS fonts: FontHeader, then GlyphData ---
constexpr uint16_t FontHeaderSize = 384;
constexpr uint16_t GlyphWidthsOffset = 4;    // 95 bytes, characters 32 to 126
constexpr uint16_t GlyphHeightsOffset = 99;  // 95 bytes
constexpr uint16_t GlyphOffsetsOffset = 194; // 95 words
constexpr uint8_t FirstFontChar = 32;
constexpr uint8_t LastFontChar = 126;
constexpr uint8_t GlyphBaseChar = 33;  // the positions are relative to the bitmap of "!"
constexpr uint16_t MaxGlyphData = 12000;
// A New PSfnt's glyph data begins with a block of 217 + a x b bytes, a and b at these places.
constexpr uint16_t NewFontBlockBase = 217;
constexpr uint16_t NewFontFactorA = 206;
constexpr uint16_t NewFontFactorB = 207;
constexpr uint16_t NewFontBlockPrefix = NewFontFactorB + 1;  // the glyph data bytes the block size needs

// One character's entry in a 384-byte FontHeader; characters outside 32..126 read as 32.
struct GlyphEntry {
  uint8_t Width = 0;       // pixels
  uint8_t Height = 0;      // rows
  uint16_t RowBytes = 0;   // (Width + 7) div 8
  uint16_t Position = 0;   // GlyphOffsets entry
};
GlyphEntry GlyphEntryOf(const uint8_t* header, uint8_t c);

// The font display's measures. It shows the characters from "!" to "z" except @ [ \ ] ^ and `,
// and measures the same characters and the space: the line step is the tallest of them plus 2,
// the room between glyphs a quarter of the widest, 1 to 8.
constexpr uint8_t FirstShownChar = 33;     // "!"
constexpr uint8_t LastShownChar = 122;     // "z"
constexpr uint8_t FirstMeasuredChar = 32;  // the space
constexpr uint8_t LineSpacingRows = 2;
bool IsSkippedChar(uint8_t c);
int16_t GlyphGapOfWidest(uint8_t widest);
// GlyphSkip: 0 for an Old PSfnt; for a New PSfnt 217 + a x b, from the first `length` bytes of
// GlyphData (bytes not there count as 0).
uint16_t GlyphSkipOf(bool new_font, const uint8_t* glyph_data, uint32_t length);
// Where the bitmap of c begins in GlyphData: its position less that of "!", plus GlyphSkip.
// It may lie before the data (negative) or beyond it.
int32_t GlyphBitmapStart(const uint8_t* header, uint8_t c, uint16_t glyph_skip);
// The bytes of GlyphData a bitmap of `bytes` bytes starting at `start` has within the first
// `data_length` bytes: DataFirst..DataFirst + Count - 1 of the data, which are the bitmap's bytes
// from BitmapFirst on. The rest of the bitmap lies outside the data.
struct ByteRun {
  uint32_t DataFirst = 0;
  uint32_t BitmapFirst = 0;
  uint32_t Count = 0;
};
ByteRun BitmapWithin(int32_t start, uint32_t bytes, uint32_t data_length);
