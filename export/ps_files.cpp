// Reading PS picture libraries and fonts on the host for the export (see ps_files.h).
#include "export/ps_files.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>

namespace ps_export {

namespace fs = std::filesystem;

namespace {

// Picture numbers are uint16_t and start from 1, so 65535 is the last one there can be. It also
// limits how much of a file is read: at 16 bytes a name, at most 65535 * 16 = 1048560 bytes of a
// names file.
constexpr uint16_t MaxRecords = 0xFFFF;

// The cast to unsigned char is needed because toupper is undefined for the negative values a plain
// char may hold.
std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The extension in capitals without its dot: "lib.nam" gives "NAM", and a name without an
// extension gives "". The extension tables keep their dot, which is why they are compared from `+
// 1` below.
std::string extension_of(const fs::path& path) {
  const std::string ext = path.extension().string();
  return ext.empty() ? ext : upper(ext.substr(1));
}

// The file in `folder` named `stem` + "." + `extension`, compared without regard to case.
fs::path find_sibling(const fs::path& folder, const std::string& stem, const std::string& extension) {
  const std::string wanted = upper(stem + "." + extension);
  std::error_code error;
  // A bare file name has an empty parent path, so "." stands in for it. With `error` passed, a
  // folder that cannot be opened gives no entries, and the result is the same empty path as for no
  // match. If several names differ only in case, the first one the folder lists is taken.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder.empty() ? "." : folder, error)) {
    if (upper(entry.path().filename().string()) == wanted) return entry.path();
  }
  return {};
}

// At most `max_bytes` bytes of the file, and its whole size; a message when it cannot be read.
struct FileBytes {
  // `bytes` may be shorter than `size`: decoding must stay within `bytes`, while messages and
  // remainders about the whole file use `size`.
  std::vector<uint8_t> bytes;
  uint64_t size = 0;
  std::string problem;
};

FileBytes read_bytes(const fs::path& path, uint64_t max_bytes) {
  FileBytes file;
  std::error_code error;
  if (!fs::is_regular_file(path, error)) {
    file.problem = "is not a readable file";
    return file;
  }
  file.size = fs::file_size(path, error);
  std::ifstream in(path, std::ios::binary);
  // One test covers both a failed file_size and a failed open. It must come before the resize,
  // since file_size returns a huge value when it fails.
  if (error || !in) {
    file.problem = "cannot be read";
    return file;
  }
  file.bytes.resize(static_cast<size_t>(std::min(file.size, max_bytes)));
  in.read(reinterpret_cast<char*>(file.bytes.data()), static_cast<std::streamsize>(file.bytes.size()));
  // After a short read the end of `bytes` is still zeros. Callers look at `problem` first and
  // decode nothing when it is set.
  if (in.gcount() != static_cast<std::streamsize>(file.bytes.size())) file.problem = "could not be read to its end";
  return file;
}

// Returns names in picture order, entry 0 for picture 1. Nothing here stops the export: a missing,
// unreadable or short names file adds a problem, and the list is empty or shorter than `pictures`.
std::vector<std::string> read_names(const InputFile& input, uint16_t pictures, std::vector<std::string>& problems) {
  std::vector<std::string> names;
  const std::string shown = input.expected_names.filename().string();
  if (input.names.empty()) {
    problems.push_back("has no names file " + shown + "; the pictures are numbered");
    return names;
  }
  const FileBytes file = read_bytes(input.names, static_cast<uint64_t>(MaxRecords) * NameRecordSize);
  if (!file.problem.empty()) {
    problems.push_back("names file " + shown + " " + file.problem);
    return names;
  }
  // A partial record at the end is reported but not used: 40 bytes give two names, and the last 8
  // bytes are left out by the division below.
  if (file.size % NameRecordSize != 0) {
    problems.push_back("names file " + shown + " is " + std::to_string(file.size) +
                       " bytes, not a whole number of 16-byte names");
  }
  const size_t records = file.bytes.size() / NameRecordSize;
  if (records < pictures) {
    problems.push_back("names file " + shown + " holds " + std::to_string(records) + " names for " +
                       std::to_string(pictures) + " pictures");
  }
  // Stops at the shorter of the two counts, so names beyond the last picture are ignored without a
  // message.
  for (size_t i = 0; i < records && i < pictures; ++i) {
    const uint8_t* record = file.bytes.data() + i * NameRecordSize;
    names.emplace_back(reinterpret_cast<const char*>(record), TrimmedNameLength(record));
  }
  return names;
}

}  // namespace

// Fonts are tested first, then the library kinds in order; the first kind that matches decides.
// Only the sibling search touches the disk here, so a returned input may still prove unreadable
// later.
std::optional<InputFile> classify_input(const fs::path& path) {
  const std::string ext = extension_of(path);
  const fs::path folder = path.parent_path();
  const std::string stem = path.stem().string();
  InputFile input;
  if (ext == DataExtensions[KindOldFont] + 1 || ext == DataExtensions[KindNewFont] + 1) {
    input.data = path;
    input.font = true;
    input.new_font = ext == DataExtensions[KindNewFont] + 1;
    return input;
  }
  for (uint8_t kind = KindOldPs; kind <= LastLibraryKind; ++kind) {
    const std::string data_ext = DataExtensions[kind] + 1;
    const std::string names_ext = NameExtensions[kind] + 1;
    // Where a kind is listed by its data file, both tests would match; `!is_data` leaves that case
    // to the data branch.
    const bool is_data = ext == data_ext;
    // An old PS library is listed by its names file, as the viewer lists it.
    const bool is_listed_names = ext == ListedExtensions[kind] + 1 && !is_data;
    if (!is_data && !is_listed_names) continue;
    input.library_kind = kind;
    if (is_data) {
      input.data = path;
      input.names = find_sibling(folder, stem, names_ext);
    } else {
      input.names = path;
      input.data = find_sibling(folder, stem, data_ext);
      // With no data file found, the path it would have is used instead, so that read_library
      // reports the missing file rather than the input vanishing from the export.
      if (input.data.empty()) input.data = folder / (stem + "." + data_ext);
    }
    // Set in either case, because read_names takes the file name in its messages from here even
    // when `names` is empty.
    input.expected_names = input.names.empty() ? folder / (stem + "." + names_ext) : input.names;
    return input;
  }
  return std::nullopt;
}

// A names file that is also its kind's listed file is left out, since classify_input accepts it as
// an input in its own right.
bool is_names_only(const fs::path& path) {
  const std::string ext = extension_of(path);
  for (uint8_t kind = KindOldPs; kind <= LastLibraryKind; ++kind) {
    if (ext == NameExtensions[kind] + 1 && ext != ListedExtensions[kind] + 1) return true;
  }
  return false;
}

// Reads as many whole pictures as the file holds. Problems are collected beside the pictures, so a
// damaged library can return both; only a file with nothing to decode returns early.
Library read_library(const InputFile& input) {
  Library library;
  const RecordLayout layout = LayoutOfKind(input.library_kind, NameRecordSize);
  // The cast makes the product 64 bits wide.
  const uint64_t most = layout.HeaderSize + static_cast<uint64_t>(MaxRecords) * layout.RecordSize;
  const FileBytes file = read_bytes(input.data, most);
  if (!file.problem.empty()) {
    library.problems.push_back(file.problem);
    return library;
  }
  if (file.size == 0) {
    library.problems.push_back("is empty: it holds no pictures");
    return library;
  }
  // The bytes in memory, not the file's full size: the bounds checks on pictures below rely on it.
  const uint32_t size = static_cast<uint32_t>(file.bytes.size());
  uint16_t count = 0;
  if (CountsFromHeader(input.library_kind)) {
    // The header must be there in full before its count is read.
    if (size < LibraryHeaderSize) {
      library.problems.push_back("is cut short: " + std::to_string(size) + " bytes, less than its 10-byte header");
      return library;
    }
    count = HeaderImageCount(file.bytes.data(), size);
    const uint16_t present = RecordsInSize(layout, size - layout.HeaderSize);
    // `count` is not lowered here. The loop below stops at the first picture that does not fit, so
    // the whole pictures before the cut are still returned.
    if (present < count) {
      library.problems.push_back("is cut short: its header counts " + std::to_string(count) + " pictures, the file holds " +
                                 std::to_string(present));
    }
  } else {
    // Without a header the file's length alone gives the count.
    count = RecordsInSize(layout, size);
    if (count == 0) {
      library.problems.push_back("is cut short: " + std::to_string(size) + " bytes, less than one picture of " +
                                 std::to_string(layout.RecordSize));
      return library;
    }
    if (file.size % layout.RecordSize != 0) {
      library.problems.push_back("has " + std::to_string(file.size % layout.RecordSize) +
                                 " bytes after its last whole picture (not a whole number of " +
                                 std::to_string(layout.RecordSize) + "-byte records)");
    }
  }
  const std::vector<std::string> names = read_names(input, count, library.problems);
  // With a count of 65535, `n <= count` alone would never fail, because 65535 + 1 wraps to 0 in
  // uint16_t. The break at the end of the body and the test for 0 keep the loop finite.
  for (uint16_t n = 1; n <= count && n != 0; ++n) {
    // Must come before the copy, which takes PsImageBytes bytes without a check of its own.
    if (!PictureWithin(layout, n, size)) break;
    Picture picture;
    picture.number = n;
    // Picture 1 takes names[0]. Pictures past the end of a short names list keep an empty name.
    if (n <= names.size()) picture.name = names[n - 1];
    std::copy_n(file.bytes.begin() + PicturePosition(layout, n), PsImageBytes, picture.bits.begin());
    library.pictures.push_back(std::move(picture));
    if (n == MaxRecords) break;
  }
  return library;
}

// Turns each defined character into a glyph with one byte a pixel. A bitmap that reaches outside
// the data is filled up with blanks and reported, so one bad entry does not cost the rest of the
// font.
Font read_font(const InputFile& input) {
  Font font;
  const FileBytes file = read_bytes(input.data, FontHeaderSize + MaxGlyphData);
  if (!file.problem.empty()) {
    font.problems.push_back(file.problem);
    return font;
  }
  if (file.size == 0) {
    font.problems.push_back("is empty: it holds no font");
    return font;
  }
  if (file.bytes.size() < FontHeaderSize) {
    font.problems.push_back("is cut short: " + std::to_string(file.size) + " bytes, less than its 384-byte header");
    return font;
  }
  const uint8_t* header = file.bytes.data();
  const uint8_t* data = header + FontHeaderSize;
  const uint32_t data_length = static_cast<uint32_t>(file.bytes.size() - FontHeaderSize);
  const uint16_t skip = GlyphSkipOf(input.new_font, data, data_length);
  uint8_t widest = 0;
  // The gap comes from the widest character of this range, not of all the glyphs returned. As `c`
  // is a uint8_t, the loop ends only while LastShownChar is below 255.
  for (uint8_t c = FirstMeasuredChar; c <= LastShownChar; ++c) {
    if (!IsSkippedChar(c)) widest = std::max(widest, GlyphEntryOf(header, c).Width);
  }
  font.glyph_gap = GlyphGapOfWidest(widest);
  std::vector<std::string> outside;
  // A uint16_t counter, so that the loop would still end if LastFontChar were 255.
  for (uint16_t c = GlyphBaseChar; c <= LastFontChar; ++c) {
    const GlyphEntry entry = GlyphEntryOf(header, static_cast<uint8_t>(c));
    // A zero width or height means the character has no glyph, which is no problem to report.
    if (entry.Width == 0 || entry.Height == 0) continue;
    const uint32_t bytes = static_cast<uint32_t>(entry.RowBytes) * entry.Height;
    const int32_t start = GlyphBitmapStart(header, static_cast<uint8_t>(c), skip);
    // `run` is the part of the bitmap that lies within the data. Only that part is copied into the
    // zeroed bitmap, so the bytes outside are never read and their pixels come out as paper.
    const ByteRun run = BitmapWithin(start, bytes, data_length);
    if (run.Count != bytes) outside.push_back(std::to_string(c));
    std::vector<uint8_t> bitmap(bytes, 0);
    std::copy_n(data + run.DataFirst, run.Count, bitmap.begin() + run.BitmapFirst);
    Glyph glyph;
    glyph.code = static_cast<uint8_t>(c);
    glyph.width = entry.Width;
    glyph.height = entry.Height;
    glyph.ink.resize(static_cast<size_t>(entry.Width) * entry.Height);
    for (uint16_t y = 0; y < entry.Height; ++y) {
      for (uint16_t x = 0; x < entry.Width; ++x) {
        // Rows are RowBytes apart and the highest bit is the leftmost pixel: x = 10 is in byte 1
        // of its row, shifted down by 7 - 2 = 5.
        const uint8_t byte = bitmap[static_cast<size_t>(y) * entry.RowBytes + x / 8];
        glyph.ink[static_cast<size_t>(y) * entry.Width + x] = static_cast<uint8_t>((byte >> (7 - x % 8)) & 1);
      }
    }
    font.glyphs.push_back(std::move(glyph));
  }
  if (!outside.empty()) {
    std::string list;
    for (const std::string& code : outside) list += (list.empty() ? "" : ", ") + code;
    font.problems.push_back("has glyphs whose bitmaps lie partly outside its data (codes " + list +
                            "); the missing rows are blank");
  }
  if (font.glyphs.empty()) font.problems.push_back("defines no glyphs");
  return font;
}

}  // namespace ps_export
