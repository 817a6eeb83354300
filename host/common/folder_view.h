// A view of a folder that holds only chosen files: a fresh folder in the temporary folder with a
// link to each, removed again (the links only) with the object. A program started in it sees
// just those files, and what it reads and writes through them is the real files.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace host {

class FolderView {
 public:
  explicit FolderView(const std::vector<std::filesystem::path>& files);
  ~FolderView();
  FolderView(const FolderView&) = delete;
  FolderView& operator=(const FolderView&) = delete;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::string error_;
};

}  // namespace host
