// The PS file formats as functions of their bytes (see ps_decode.h).
#include "viewer/ps_decode.h"

namespace {

// Two chains of functions work here, sharing no changing state. For a library, LibraryKindOfName
// gives the kind, LayoutOfKind its sizes, and RecordPosition and PicturePosition the place of a
// record or picture in the file. For a font, GlyphEntryOf reads the header's tables,
// GlyphBitmapStart combines two entries with the result of GlyphSkipOf, and BitmapWithin cuts the
// bitmap down to the bytes that are there.
constexpr uint16_t KindTailLength = 5;  // the kind is read from the name's last five characters
constexpr uint16_t KindLetters = 3;
constexpr uint16_t MaxCount = 0xFFFF;

uint16_t WordAt(const uint8_t* bytes, uint16_t at) {
  return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

}  // namespace

const char FormatNames[LastFileKind + 1][CaptionLength + 1] = {
    "        ", "old PS   ", "new PS   ", "hires PS ", "PMaster  ", "Old PSfnt", "New PSfnt",
};
const char DataExtensions[LastFileKind + 1][ExtensionLength + 1] = {
    "", ".DAT", ".POG", ".PNG", ".SHP", ".PFN", ".PNF",
};
// New PS and hires PS share one names extension, so a kind cannot be told from its names file.
const char NameExtensions[LastLibraryKind + 1][ExtensionLength + 1] = {
    "", ".NAM", ".PNM", ".PNM", ".SDR",
};
const char ListedExtensions[LastFileKind + 1][ExtensionLength + 1] = {
    "", ".NAM", ".POG", ".PNG", ".SHP", ".PFN", ".PNF",
};

uint8_t LibraryKindOfName(const char* name, uint16_t length) {
  // For "PICTURES.DAT", 12 long, the search starts at 7 and finds the dot at 8, leaving three
  // letters.
  const uint16_t from = length > KindTailLength ? static_cast<uint16_t>(length - KindTailLength) : 0;
  uint16_t dot = from;
  while (dot < length && name[dot] != '.') ++dot;
  if (dot >= length) return LibraryNames;
  const uint16_t letters = length - dot - 1 < KindLetters ? static_cast<uint16_t>(length - dot - 1) : KindLetters;
  // The library kinds have the same numbers as the file kinds, which is why they can index
  // DataExtensions.
  for (uint8_t kind = LibraryDat; kind <= LibraryShp; ++kind) {
    const char* wanted = DataExtensions[kind] + 1;  // after the dot
    // Starting false for a short extension keeps the comparison from reading past the end of the
    // name.
    bool same = letters == KindLetters;
    for (uint16_t i = 0; same && i < KindLetters; ++i) same = name[dot + 1 + i] == wanted[i];
    if (same) return kind;
  }
  return LibraryNames;
}

RecordLayout LayoutOfKind(uint8_t kind, uint16_t names_record_size) {
  RecordLayout layout;
  layout.RecordSize = PlainRecordSize;
  switch (kind) {
    case LibraryDat: break;
    case LibraryPog:
    case LibraryPng: layout.HeaderSize = LibraryHeaderSize; break;
    case LibraryShp:
      layout.RecordSize = PMasterRecordSize;
      layout.ImageOffset = PMasterImageOffset;
      break;
    default: layout.RecordSize = names_record_size; break;
  }
  return layout;
}

bool CountsFromHeader(uint8_t kind) { return kind == LibraryPog || kind == LibraryPng; }

uint16_t HeaderImageCount(const uint8_t* header, uint32_t length) {
  uint8_t low = 0;
  uint8_t high = 0;
  if (length > LibraryHeaderCountOffset) low = header[LibraryHeaderCountOffset];
  if (length > LibraryHeaderCountOffset + 1u) high = header[LibraryHeaderCountOffset + 1];
  return static_cast<uint16_t>(low | (high << 8));
}

uint16_t RecordsInSize(const RecordLayout& layout, uint32_t file_size) {
  if (layout.RecordSize == 0) return 0;
  // The header is not taken off, so this suits only kinds without one. A partial record at the end
  // is dropped: 1200 bytes hold two records of 572.
  const uint32_t count = file_size / layout.RecordSize;
  return count > MaxCount ? MaxCount : static_cast<uint16_t>(count);
}

uint32_t RecordPosition(const RecordLayout& layout, uint16_t n) {
  // Widened to 32 bits so that the product below does not wrap at 65536.
  const uint32_t index = n == 0 ? 0 : static_cast<uint32_t>(n - 1);
  return layout.HeaderSize + index * layout.RecordSize;
}

uint32_t PicturePosition(const RecordLayout& layout, uint16_t n) {
  return RecordPosition(layout, n) + layout.ImageOffset;
}

bool PictureWithin(const RecordLayout& layout, uint16_t n, uint32_t file_size) {
  const uint32_t at = PicturePosition(layout, n);
  // The first test guards the second, whose unsigned subtraction would wrap if the picture began
  // past the end.
  return at <= file_size && file_size - at >= PsImageBytes;
}

bool PsImagePixel(const uint8_t* image, uint16_t x, uint16_t y) {
  if (x >= PsImageWidth || y >= PsImageRows) return false;
  // Pixel (10, 2) is in byte 2 * 11 + 1 = 23, at bit 7 - 2 = 5.
  const uint8_t byte = image[y * PsImageRowBytes + x / 8];
  return ((byte >> (7 - x % 8)) & 1) != 0;
}

// The order matters: spaces followed by zeros are all removed, but a zero followed by spaces stays
// in the text. A blank record gives 0.
uint8_t TrimmedNameLength(const uint8_t* record) {
  uint8_t length = NameRecordSize;
  while (length > 0 && record[length - 1] == 0) --length;
  while (length > 0 && record[length - 1] == ' ') --length;
  return length;
}

GlyphEntry GlyphEntryOf(const uint8_t* header, uint8_t c) {
  const uint8_t index = (c >= FirstFontChar && c <= LastFontChar) ? static_cast<uint8_t>(c - FirstFontChar) : 0;
  GlyphEntry entry;
  entry.Width = header[GlyphWidthsOffset + index];
  entry.Height = header[GlyphHeightsOffset + index];
  entry.RowBytes = static_cast<uint16_t>((entry.Width + 7) / 8);
  // For the last character this reads bytes 382 and 383, the end of the 384-byte header.
  entry.Position = WordAt(header, static_cast<uint16_t>(GlyphOffsetsOffset + 2 * index));
  return entry;
}

uint16_t GlyphSkipOf(bool new_font, const uint8_t* glyph_data, uint32_t length) {
  if (!new_font) return 0;
  const uint16_t a = length > NewFontFactorA ? glyph_data[NewFontFactorA] : 0;
  const uint16_t b = length > NewFontFactorB ? glyph_data[NewFontFactorB] : 0;
  // Even with both factors at 255 the sum is 65242, which still fits 16 bits.
  return static_cast<uint16_t>(NewFontBlockBase + a * b);
}

int32_t GlyphBitmapStart(const uint8_t* header, uint8_t c, uint16_t glyph_skip) {
  return static_cast<int32_t>(GlyphEntryOf(header, c).Position) - GlyphEntryOf(header, GlyphBaseChar).Position +
         glyph_skip;
}

ByteRun BitmapWithin(int32_t start, uint32_t bytes, uint32_t data_length) {
  ByteRun run;
  const int64_t first = start < 0 ? 0 : start;
  // Worked out in 64 bits so that a large start plus the length cannot overflow.
  int64_t end = static_cast<int64_t>(start) + bytes;
  if (end > static_cast<int64_t>(data_length)) end = data_length;
  if (first >= end) return run;
  run.DataFirst = static_cast<uint32_t>(first);
  // A 10-byte bitmap starting at -4 in 100 bytes of data gives DataFirst 0, BitmapFirst 4 and
  // Count 6.
  run.BitmapFirst = static_cast<uint32_t>(first - start);
  run.Count = static_cast<uint32_t>(end - first);
  return run;
}

namespace {
constexpr uint8_t SkippedChars[] = {64, 91, 92, 93, 94, 96};
constexpr int16_t MinGap = 1;
constexpr int16_t MaxGap = 8;
}  // namespace

bool IsSkippedChar(uint8_t c) {
  for (uint8_t skipped : SkippedChars) {
    if (c == skipped) return true;
  }
  return false;
}

// A widest glyph of 20 gives 5, one of 3 is raised to 1, and one of 40 is held at 8.
int16_t GlyphGapOfWidest(uint8_t widest) {
  const int16_t quarter = static_cast<int16_t>(widest / 4);
  if (quarter < MinGap) return MinGap;
  if (quarter > MaxGap) return MaxGap;
  return quarter;
}
