// The export's output folder and its record of what the export wrote (see output_folder.h).
#include "export/output_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "files/atomic_file.h"

namespace ps_export {

namespace fs = std::filesystem;

namespace {

// A longer record is not read: the folder's files then count as not the export's.
constexpr std::uintmax_t MaxRecordBytes = 16u << 20;
constexpr const char* RecordHeading = "# Files ps-export wrote into this folder; a later export may replace them.";

}  // namespace

OutputFolder::OutputFolder(fs::path root, std::vector<fs::path> inputs, bool replace_any)
    : root_(std::move(root)), inputs_(std::move(inputs)), replace_any_(replace_any) {}

// The record is appended to, a line at a time, while the run claims files, so that a run stopped
// half-way still knows its files; at the end it is written again whole, each path once.
OutputFolder::~OutputFolder() {
  if (record_ != nullptr) std::fclose(record_);
  if (!record_changed_) return;
  std::string text = std::string(RecordHeading) + "\n";
  for (const std::string& entry : recorded_) text += entry + "\n";
  std::string ignored;
  files::write_whole_file(root_ / RecordFile, text, ignored);
}

bool OutputFolder::prepare(const std::string& sub, std::string& problem) {
  std::error_code error;
  fs::create_directories(root_, error);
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

void OutputFolder::load_record() {
  record_loaded_ = true;
  const fs::path path = root_ / RecordFile;
  std::error_code error;
  const fs::file_status status = fs::symlink_status(path, error);
  if (!fs::is_regular_file(status) || fs::file_size(path, error) > MaxRecordBytes) return;
  std::ifstream in(path, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] != '#') recorded_.insert(line);
  }
}

bool OutputFolder::note_in_record(const std::string& entry, std::string& problem) {
  const fs::path path = root_ / RecordFile;
  if (record_ == nullptr) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0666);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
      problem = "cannot note the files written in " + path.string() + ": " +
                (fd < 0 ? std::strerror(errno) : "not a regular file");
      if (fd >= 0) ::close(fd);
      return false;
    }
    record_ = ::fdopen(fd, "a");
    if (record_ == nullptr) {
      ::close(fd);
      problem = "cannot note the files written in " + path.string();
      return false;
    }
  }
  // One line, flushed at once, before the file it names is written.
  const std::string line = entry + "\n";
  if (std::fputs(line.c_str(), record_) < 0 || std::fflush(record_) != 0) {
    problem = "cannot note the files written in " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  recorded_.insert(entry);
  record_changed_ = true;
  return true;
}

fs::path OutputFolder::claim(const std::string& sub, const std::string& name, std::string& problem) {
  if (!record_loaded_) load_record();
  const fs::path path = sub.empty() ? root_ / name : root_ / sub / name;
  const std::string entry = sub.empty() ? name : sub + "/" + name;
  std::error_code error;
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
      if (fs::equivalent(path, input, error)) {
        problem = "will not write over " + path.string() + ", one of the files being exported";
        return {};
      }
    }
    if (!replace_any_ && recorded_.count(entry) == 0) {
      problem = "will not replace " + path.string() + ", a file ps-export did not write (--replace replaces it)";
      return {};
    }
  }
  if (recorded_.count(entry) == 0 && !note_in_record(entry, problem)) return {};
  return path;
}

bool OutputFolder::write_text(const fs::path& path, const std::string& text, std::string& problem) {
  return files::write_whole_file(path, text, problem);
}

}  // namespace ps_export
