// Fuzz target: a PS picture library or names file as the viewer reads it. The first byte picks
// the kind (its value mod 5: 0 a names file, 1 old PS, 2 new PS, 3 hires PS, 4 PMaster), the rest
// is the file. The count, each record the viewer may seek to, its picture and its name are
// worked out through the decoding the viewer uses, on a copy of exact size.
#include <algorithm>
#include <cstring>
#include <memory>

#include "fuzz/support/fuzz_check.h"
#include "viewer/ps_decode.h"

namespace {
volatile unsigned picture_pixels;   // keeps the pixel reads from being optimised away
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  constexpr uint8_t kinds = LastLibraryKind + 1;
  const uint8_t kind = static_cast<uint8_t>(data[0] % kinds);
  const uint32_t file_size = static_cast<uint32_t>(size - 1);
  const std::unique_ptr<uint8_t[]> file(new uint8_t[file_size + 1]);
  std::memcpy(file.get(), data + 1, file_size);

  FUZZ_REQUIRE(LibraryKindOfName(reinterpret_cast<const char*>(file.get()), static_cast<uint16_t>(std::min<uint32_t>(file_size, 13))) <=
               LastLibraryKind);

  const RecordLayout layout = LayoutOfKind(kind, NameRecordSize);
  FUZZ_REQUIRE(layout.RecordSize > 0);
  const uint16_t count = CountsFromHeader(kind)
                             ? HeaderImageCount(file.get(), std::min<uint32_t>(file_size, LibraryHeaderSize))
                             : RecordsInSize(layout, file_size);
  const std::unique_ptr<uint8_t[]> record(new uint8_t[layout.RecordSize]);
  for (const uint16_t n : {uint16_t{0}, uint16_t{1}, uint16_t{2}, static_cast<uint16_t>(count / 2), count,
                           static_cast<uint16_t>(count + 1), uint16_t{0xFFFF}}) {
    // What a seek to the record and a read of one record leave in the record buffer.
    const uint32_t at = RecordPosition(layout, n);
    std::memset(record.get(), 0, layout.RecordSize);
    if (at < file_size) std::memcpy(record.get(), file.get() + at, std::min<uint32_t>(file_size - at, layout.RecordSize));

    if (kind == LibraryNames) {
      const uint8_t length = TrimmedNameLength(record.get());
      FUZZ_REQUIRE(length <= NameRecordSize);
      continue;
    }
    FUZZ_REQUIRE(layout.ImageOffset + PsImageBytes <= layout.RecordSize);
    if (PictureWithin(layout, n, file_size)) {
      const uint32_t picture = PicturePosition(layout, n);
      FUZZ_REQUIRE(picture + PsImageBytes <= file_size && picture == at + layout.ImageOffset);
    }
    // The pixels of the top and bottom rows and of the right-hand column: every pixel is found
    // by the same steps, and these reach the picture's first and last bytes.
    const uint8_t* image = record.get() + layout.ImageOffset;
    unsigned set = 0;
    for (uint16_t x = 0; x < PsImageWidth; ++x) set += PsImagePixel(image, x, 0) + PsImagePixel(image, x, PsImageRows - 1);
    for (uint16_t y = 0; y < PsImageRows; ++y) set += PsImagePixel(image, PsImageWidth - 1, y);
    FUZZ_REQUIRE(!PsImagePixel(image, PsImageWidth, 0) && !PsImagePixel(image, 0, PsImageRows) &&
                 !PsImagePixel(image, 0xFFFF, 0xFFFF));
    picture_pixels = set;
  }
  return 0;
}
