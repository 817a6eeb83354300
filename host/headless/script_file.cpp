// Reading the headless host's script file (see script_file.h).
#include "host/headless/script_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace host::headless {

namespace {

const std::string size_limit_text = "longer than " + std::to_string(max_script_bytes / 1024) + " KiB";

// The problem with a file of this kind and size, or nothing.
std::optional<std::string> kind_problem(const struct stat& info) {
  if (S_ISDIR(info.st_mode)) return "a folder, not a file";
  if (!S_ISREG(info.st_mode)) return "not a regular file (a pipe, a device or a socket)";
  if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > max_script_bytes) return size_limit_text;
  return std::nullopt;
}

std::string errno_problem(int error) {
  if (error == ENOENT || error == ENOTDIR) return "no such file";
  if (error == EACCES) return "cannot be read (no permission)";
  return std::string("cannot be read (") + std::strerror(error) + ")";
}

}  // namespace

std::optional<std::string> script_file_problem(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return errno_problem(errno);
  if (std::optional<std::string> problem = kind_problem(info)) return problem;
  if (::access(path.c_str(), R_OK) != 0) return errno_problem(errno);
  return std::nullopt;
}

std::optional<std::string> read_script_file(const std::string& path, std::string& error) {
  // O_NONBLOCK: the file may have become a FIFO since it was looked at; opening one must not wait.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    error = errno_problem(errno);
    return std::nullopt;
  }
  struct stat info {};
  std::optional<std::string> problem = ::fstat(fd, &info) != 0 ? errno_problem(errno) : kind_problem(info);
  std::string text;
  while (!problem) {
    char buffer[16384];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) problem = errno_problem(errno);
    if (got <= 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
    if (text.size() > max_script_bytes) problem = size_limit_text;  // it grew while being read
  }
  ::close(fd);
  if (problem) {
    error = *problem;
    return std::nullopt;
  }
  return text;
}

}  // namespace host::headless
