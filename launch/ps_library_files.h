// Which files on the host make up a PS picture library or a PS font, from any one of them: the
// one rule that psdisplay's PATH argument and ps-export share. A library is its data file and its
// names file, found beside each other in any case; a font is one file.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>

#include "viewer/ps_decode.h"

namespace ps_library_files {

struct PsFiles {
  std::filesystem::path data;            // the library's data file, or the font file
  std::filesystem::path names;           // the library's names file (empty for a font, or when none is there)
  std::filesystem::path expected_names;  // where the names file would be (for messages; empty for a font)
  uint8_t kind = KindNone;               // KindOldPs to KindPMaster for a library, KindOldFont or KindNewFont

  bool font() const { return kind == KindOldFont || kind == KindNewFont; }
};

// The library or font that `file` belongs to, by its extension in any case: the data file of a
// library or its names file (".NAM", ".PNM", ".SDR"), or a font. A names file that several kinds
// share (".PNM": new and hires PS) belongs to the first kind whose data file is there, else to
// the first kind. The data file need not exist when a names file was named; the names file need
// not exist at all. Nothing for other files.
std::optional<PsFiles> files_of(const std::filesystem::path& file);

// Whether `file` is a names file that is not how its library is listed (".PNM", ".SDR"): in a
// folder, its library is found by its data file.
bool is_listed_by_its_data(const std::filesystem::path& file);

}  // namespace ps_library_files
