// The export's output folder and its record of what the export wrote (see output_folder.h).
#include "export/output_folder.h"

#include <system_error>

#include "files/atomic_file.h"

namespace ps_export {

namespace fs = std::filesystem;

// Decides what the export may write in its output folder. prepare makes the root and, if named,
// one subfolder; claim then checks a single file name and returns its path, or an empty path with
// `problem` set; write_text writes to a path and leaves those checks to claim. claim looks at the
// disk before it asks the record, so links, non-files and the inputs are refused even when
// replace_any_ is set.
OutputFolder::OutputFolder(fs::path root, std::vector<fs::path> inputs, bool replace_any)
    : root_(std::move(root)), inputs_(std::move(inputs)), replace_any_(replace_any), record_(root_, RecordFile, "ps-export") {}

bool OutputFolder::prepare(const std::string& sub, std::string& problem) {
  std::error_code error;
  fs::create_directories(root_, error);
  // Judged by what is there, not by the error of the call above, so a folder that already exists
  // is accepted.
  if (!fs::is_directory(root_, error)) {
    problem = "cannot make the output folder " + root_.string();
    return false;
  }
  if (sub.empty()) return true;
  const fs::path folder = root_ / sub;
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

fs::path OutputFolder::claim(const std::string& sub, const std::string& name, std::string& problem) {
  const fs::path path = sub.empty() ? root_ / name : root_ / sub / name;
  std::error_code error;
  // symlink_status does not follow links, so a link whose target is missing is still seen as a
  // link and not as a free name.
  const fs::file_status status = fs::symlink_status(path, error);
  if (fs::is_symlink(status)) {
    problem = "will not write over " + path.string() + ", a link";
    return {};
  }
  if (fs::exists(status)) {
    if (!fs::is_regular_file(status)) {
      problem = "will not write over " + path.string() + ", not a file";
      return {};
    }
    for (const fs::path& input : inputs_) {
      // Compares the files themselves, not the path text, so an input reached by another spelling
      // or a hard link is caught too.
      if (fs::equivalent(path, input, error)) {
        problem = "will not write over " + path.string() + ", one of the files being exported";
        return {};
      }
    }
  }
  if (!record_.claim(sub.empty() ? name : sub + "/" + name, replace_any_, problem)) {
    if (!replace_any_ && fs::exists(status)) problem += " (--replace replaces it)";
    return {};
  }
  return path;
}

bool OutputFolder::write_text(const fs::path& path, const std::string& text, std::string& problem) {
  return files::write_whole_file(path, text, problem);
}

}  // namespace ps_export
