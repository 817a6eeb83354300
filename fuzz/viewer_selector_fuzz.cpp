// Fuzz target: the viewer's selector on a hostile folder listing. The input is a run of DOS
// search records (an attribute byte and 13 bytes of name, any bytes, a NUL or none), entered as
// the directory scan enters them until a list is full: the lists stay within their sizes, the
// file column in name order, every name within its 13 characters, and the rows the selector shows
// within each list.
#include <cstring>
#include <initializer_list>

#include "fuzz/support/fuzz_check.h"
#include "viewer/browser.h"
#include "viewer/scan.h"
#include "viewer/selector.h"

namespace {
constexpr size_t record_bytes = 1 + 13;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FileCount = 0;
  DirCount = 0;
  for (size_t at = 0; at + record_bytes <= size && DirCount < MaxDirEntries && FileCount < MaxFiles; at += record_bytes) {
    pc::FindData found{};
    found.attributes = data[at];
    std::memcpy(found.name, data + at + 1, sizeof found.name);
    ScanEntry(found);
  }
  FUZZ_REQUIRE(FileCount >= 0 && FileCount <= MaxFiles && DirCount >= 0 && DirCount <= MaxDirEntries);
  for (int16_t i = 0; i < FileCount; ++i) {
    FUZZ_REQUIRE(FileList[i].Name.length <= ShortNameLength);
    if (i > 0) FUZZ_REQUIRE(!NameBefore(FileList[i].Name, FileList[i - 1].Name));
  }
  for (int16_t i = 0; i < DirCount; ++i) FUZZ_REQUIRE(DirList[i].length <= ShortNameLength);
  for (const int16_t count : {FileCount, DirCount}) {
    for (int16_t top = 1; top <= count; ++top) {
      const int16_t rows = VisibleRows(top, count);
      FUZZ_REQUIRE(rows >= 0 && rows <= ListRows && top + rows - 1 <= count);
    }
  }
  return 0;
}
