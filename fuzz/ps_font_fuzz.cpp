// Fuzz target: a PS font as the viewer reads it. The first byte's bit 0 picks the kind (0 Old
// PSfnt, 1 New PSfnt), the rest is the file: the 384-byte header (a short file leaves the rest
// 0) and at most 12000 bytes of glyph data, kept in a copy of exact size. Each character's
// bitmap is looked up and copied as the viewer copies it.
#include <algorithm>
#include <cstring>
#include <memory>

#include "fuzz/support/fuzz_check.h"
#include "viewer/ps_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool new_font = (data[0] & 1) != 0;
  const uint8_t* file = data + 1;
  const size_t file_size = size - 1;

  uint8_t header[FontHeaderSize] = {};
  std::memcpy(header, file, std::min<size_t>(file_size, FontHeaderSize));
  const uint32_t data_length =
      file_size > FontHeaderSize ? static_cast<uint32_t>(std::min<size_t>(file_size - FontHeaderSize, MaxGlyphData)) : 0;
  const std::unique_ptr<uint8_t[]> glyph_data(new uint8_t[data_length + 1]);
  if (data_length > 0) std::memcpy(glyph_data.get(), file + FontHeaderSize, data_length);

  uint8_t prefix[NewFontBlockPrefix] = {};
  std::memcpy(prefix, glyph_data.get(), std::min<uint32_t>(data_length, NewFontBlockPrefix));
  const uint16_t skip = GlyphSkipOf(new_font, prefix, NewFontBlockPrefix);
  FUZZ_REQUIRE(GlyphSkipOf(new_font, glyph_data.get(), data_length) == skip || data_length < NewFontBlockPrefix);

  for (unsigned c = 0; c <= 255; ++c) {
    const GlyphEntry entry = GlyphEntryOf(header, static_cast<uint8_t>(c));
    FUZZ_REQUIRE(entry.RowBytes == (entry.Width + 7u) / 8u);
    if (c < FirstFontChar || c > LastFontChar) continue;
    const uint32_t bytes = static_cast<uint32_t>(entry.RowBytes) * entry.Height;
    const int32_t start = GlyphBitmapStart(header, static_cast<uint8_t>(c), skip);
    const ByteRun run = BitmapWithin(start, bytes, data_length);
    if (run.Count == 0) continue;
    FUZZ_REQUIRE(run.DataFirst + run.Count <= data_length && run.BitmapFirst + run.Count <= bytes);
    FUZZ_REQUIRE(static_cast<int64_t>(run.DataFirst) == static_cast<int64_t>(start) + run.BitmapFirst);
    const std::unique_ptr<uint8_t[]> bitmap(new uint8_t[bytes]());
    std::memcpy(bitmap.get() + run.BitmapFirst, glyph_data.get() + run.DataFirst, run.Count);
  }
  return 0;
}
