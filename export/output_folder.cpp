// The export's output folder (see output_folder.h).
#include "export/output_folder.h"

#include <fstream>
#include <system_error>

namespace ps_export {

namespace fs = std::filesystem;

// Guards where the export writes. prepare() makes the folders, file() then checks one target and
// returns its path, and write_text() writes to a path without checks of its own, so it should be
// given one from file().
OutputFolder::OutputFolder(fs::path root, std::vector<fs::path> inputs)
    : root_(std::move(root)), inputs_(std::move(inputs)) {}

bool OutputFolder::prepare(const std::string& sub, std::string& problem) {
  std::error_code error;
  fs::create_directories(root_, error);
  // The outcome is tested instead of the creation result, since a folder that already exists is
  // fine.
  if (!fs::is_directory(root_, error)) {
    problem = "cannot make the output folder " + root_.string();
    return false;
  }
  if (sub.empty()) return true;
  const fs::path folder = root_ / sub;
  // Must precede is_directory, which follows links and would accept one.
  if (fs::is_symlink(folder, error)) {
    problem = "will not write into " + folder.string() + ", a link";
    return false;
  }
  fs::create_directory(folder, error);
  if (!fs::is_directory(folder, error)) {
    problem = "cannot make the folder " + folder.string();
    return false;
  }
  return true;
}

fs::path OutputFolder::file(const std::string& sub, const std::string& name, std::string& problem) const {
  const fs::path path = sub.empty() ? root_ / name : root_ / sub / name;
  std::error_code error;
  // Tested before exists(), which reports a dangling link as absent.
  if (fs::is_symlink(path, error)) {
    problem = "will not write over " + path.string() + ", a link";
    return {};
  }
  if (fs::exists(path, error)) {
    for (const fs::path& input : inputs_) {
      // Compares file identity, so another spelling of an input's path is caught too.
      if (fs::equivalent(path, input, error)) {
        problem = "will not write over " + path.string() + ", one of the files being exported";
        return {};
      }
    }
  }
  return path;
}

bool OutputFolder::write_text(const fs::path& path, const std::string& text) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Flushing first brings out errors still hidden in the buffer.
  return static_cast<bool>(out.flush());
}

}  // namespace ps_export
