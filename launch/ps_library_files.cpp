// Which files make up a PS library or font on the host (see ps_library_files.h).
#include "launch/ps_library_files.h"

#include <cctype>
#include <string>
#include <system_error>

namespace ps_library_files {

namespace {

namespace fs = std::filesystem;

// The cast to unsigned char matters: toupper does not accept the negative values that a signed
// char gives for bytes above 127.
std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The file in `folder` named `stem` + `extension` (".DAT"), compared without regard to case.
fs::path find_sibling(const fs::path& folder, const std::string& stem, const char* extension) {
  const std::string wanted = upper(stem + extension);
  std::error_code error;
  // A bare file name has an empty parent folder, which is listed as ".". A folder that cannot be
  // opened gives an empty range, so the result is an empty path.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder.empty() ? "." : folder, error)) {
    if (upper(entry.path().filename().string()) == wanted) return entry.path();
  }
  return {};
}

}  // namespace

std::optional<PsFiles> files_of(const fs::path& file) {
  const std::string extension = upper(file.extension().string());
  const fs::path folder = file.parent_path();
  const std::string stem = file.stem().string();
  for (uint8_t kind = KindOldFont; kind <= KindNewFont; ++kind) {
    if (extension == DataExtensions[kind]) return PsFiles{file, {}, {}, kind};
  }
  std::optional<PsFiles> first_named;
  for (uint8_t kind = KindOldPs; kind <= LastLibraryKind; ++kind) {
    PsFiles files;
    files.kind = kind;
    if (extension == DataExtensions[kind]) {
      files.data = file;
      files.names = find_sibling(folder, stem, NameExtensions[kind]);
    } else if (extension == NameExtensions[kind]) {
      files.names = file;
      files.data = find_sibling(folder, stem, DataExtensions[kind]);
    } else {
      continue;
    }
    // The name as the host spells it when the file was found, otherwise the stem with the table's
    // own extension.
    files.expected_names = files.names.empty() ? folder / (stem + NameExtensions[kind]) : files.names;
    if (!files.data.empty()) return files;
    // A kind without its data file does not end the search, since a later kind may share the names
    // extension. Only the first such kind is kept, and its data path is made up here, so a caller
    // must check that the file exists.
    if (!first_named) {
      files.data = folder / (stem + DataExtensions[kind]);
      first_named = files;
    }
  }
  return first_named;
}

bool is_listed_by_its_data(const fs::path& file) {
  const std::string extension = upper(file.extension().string());
  for (uint8_t kind = KindOldPs; kind <= LastLibraryKind; ++kind) {
    // When a kind's names extension is also its listed extension, the names file itself stands for
    // the library, so it does not count here.
    if (extension == NameExtensions[kind] && extension != ListedExtensions[kind]) return true;
  }
  return false;
}

}  // namespace ps_library_files
