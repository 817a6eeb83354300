// Reading PS picture libraries and fonts on the host for the export: which files make up an
// input, and their pictures and glyphs as the viewer decodes them (viewer/ps_decode.h), with a
// list of what is wrong with a damaged file.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "viewer/ps_decode.h"

namespace ps_export {

// What a file named on the command line (or found in a folder) is.
struct InputFile {
  std::filesystem::path data;   // the picture library's data file, or the font file
  std::filesystem::path names;  // the names file (empty for a font, or when none was found)
  std::filesystem::path expected_names;  // where the names file would be (for messages)
  uint8_t library_kind = LibraryNames;   // 1 to 4 for a library, 0 for a font
  bool font = false;
  bool new_font = false;
};

// The input a path stands for, by its extension in any case: a data file of the four library
// kinds, an old PS names file (".NAM", as the viewer lists old PS libraries), or a font. The
// other files of the input are found in the same folder in any case. Nothing for other files.
std::optional<InputFile> classify_input(const std::filesystem::path& path);
// Whether the file is a names file of a library kind other than old PS (".PNM", ".SDR"), which
// is part of another input.
bool is_names_only(const std::filesystem::path& path);

using PsImageBits = std::array<uint8_t, PsImageBytes>;

struct Picture {
  uint16_t number = 0;  // from 1
  std::string name;     // the trimmed name record, empty when there is none
  PsImageBits bits{};
};

struct Glyph {
  uint8_t code = 0;
  uint16_t width = 0;
  uint16_t height = 0;
  std::vector<uint8_t> ink;  // width x height, 1 for ink, rows from the top
};

// Problems are whole sentences without the file name; the caller names the file.
struct Library {
  std::vector<Picture> pictures;
  std::vector<std::string> problems;
};
struct Font {
  std::vector<Glyph> glyphs;
  int16_t glyph_gap = 1;  // the room the font display leaves between glyphs
  std::vector<std::string> problems;
};

Library read_library(const InputFile& input);
Font read_font(const InputFile& input);

}  // namespace ps_export
