// A view of a folder that holds only chosen files (see folder_view.h).
#include "host/common/folder_view.h"

#include <stdlib.h>

#include <system_error>

namespace host {

namespace fs = std::filesystem;

namespace {

// A new folder of a short name (eight characters), so that DOS shows it as it is.
constexpr const char* view_template = "psXXXXXX";

}  // namespace

FolderView::FolderView(const std::vector<fs::path>& files) {
  std::error_code error;
  const fs::path temp = fs::temp_directory_path(error);
  std::string name = (temp / view_template).string();
  if (::mkdtemp(name.data()) == nullptr) {
    error_ = "cannot make a folder in " + temp.string();
    return;
  }
  path_ = name;
  for (const fs::path& file : files) {
    const fs::path target = fs::canonical(file, error);
    if (!error) fs::create_symlink(target, path_ / file.filename(), error);
    if (error) {
      error_ = "cannot show " + file.string() + ": " + error.message();
      return;
    }
  }
}

FolderView::~FolderView() {
  std::error_code error;
  if (!path_.empty()) fs::remove_all(path_, error);
}

}  // namespace host
