// A writer's record of its files in a folder (see writer_record.h).
#include "files/writer_record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "files/atomic_file.h"

namespace files {

namespace {

// A longer record is not read: the folder's files then count as not the writer's.
constexpr std::uintmax_t max_record_bytes = 16u << 20;

}  // namespace

WriterRecord::WriterRecord(std::filesystem::path folder, std::string record_name, std::string writer)
    : folder_(std::move(folder)), record_name_(std::move(record_name)), writer_(std::move(writer)) {}

WriterRecord::~WriterRecord() {
  if (appending_ != nullptr) std::fclose(appending_);
  if (!changed_) return;
  std::string text = "# Files " + writer_ + " wrote into this folder; a later run may replace them.\n";
  for (const std::string& entry : listed_) text += entry + "\n";
  std::string ignored;
  write_whole_file(folder_ / record_name_, text, ignored);
}

void WriterRecord::load() {
  loaded_ = true;
  const std::filesystem::path path = folder_ / record_name_;
  std::error_code error;
  if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, error)) ||
      std::filesystem::file_size(path, error) > max_record_bytes) {
    return;
  }
  // Read with the C library's calls, not a stream: the browser build links this, and stream code
  // would be a large part of its bytes.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return;
  std::string text;
  for (;;) {
    char buffer[16384];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
    if (text.size() > max_record_bytes) {  // it grew since it was looked at
      text.clear();
      break;
    }
  }
  ::close(fd);
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    if (end > at && text[at] != '#') listed_.insert(text.substr(at, end - at));
    at = end + 1;
  }
}

bool WriterRecord::lists(const std::string& relative) {
  if (!loaded_) load();
  return listed_.count(relative) != 0;
}

bool WriterRecord::note(const std::string& relative, std::string& problem) {
  const std::filesystem::path path = folder_ / record_name_;
  const auto fail = [&](const std::string& reason) {
    problem = "cannot note the files written in " + path.string() + ": " + reason;
    return false;
  };
  if (appending_ == nullptr) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) return fail(std::strerror(errno));
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
      ::close(fd);
      return fail("not a regular file");
    }
    appending_ = ::fdopen(fd, "a");
    if (appending_ == nullptr) {
      ::close(fd);
      return fail(std::strerror(errno));
    }
  }
  // One line, flushed at once, before the file it names is written.
  const std::string line = relative + "\n";
  if (std::fputs(line.c_str(), appending_) < 0 || std::fflush(appending_) != 0) return fail(std::strerror(errno));
  listed_.insert(relative);
  changed_ = true;
  return true;
}

bool WriterRecord::claim(const std::string& relative, bool replace_any, std::string& problem) {
  if (lists(relative)) return true;
  const std::filesystem::path path = folder_ / relative;
  std::error_code error;
  if (!replace_any && std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
    problem = "will not replace " + path.string() + ", a file " + writer_ + " did not write";
    return false;
  }
  return note(relative, problem);
}

}  // namespace files
