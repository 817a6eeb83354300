// Whole-or-nothing writes: a temporary file beside the destination, synced, then renamed over it.
#include "files/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <utility>

namespace files {

namespace {

// Only a name that is already taken uses up a try; other errors end the attempt at once.
constexpr int temporary_name_tries = 16;
constexpr mode_t new_file_mode = 0666;  // narrowed by the user's umask, as any new file is

std::string system_reason(int error_number) { return std::strerror(error_number); }

std::string describe(const std::filesystem::path& path, const std::string& reason) {
  return path.string() + ": " + reason;
}

// A name beside the destination that no other writer picks: hidden, and marked as unfinished.
// The random part of a temporary name: a generator seeded once a thread and process (a name that
// is taken is only tried again, as the file is created exclusively).
std::uint32_t temporary_salt() {
  thread_local std::mt19937 generator;
  thread_local pid_t seeded_in = 0;
  // After a fork the child inherits the generator's state and would repeat its parent's names; the
  // changed process id makes it seed anew.
  if (seeded_in != ::getpid()) {
    generator.seed(std::random_device{}());
    seeded_in = ::getpid();
  }
  return static_cast<std::uint32_t>(generator());
}

// The salt's hex digits are written lowest first: for "out/a.svg" and 0x1234abcd the name is
// "out/.a.svg.dcba4321.part". Staying in the destination's folder keeps the rename within one file
// system.
std::filesystem::path temporary_name_for(const std::filesystem::path& path, std::uint32_t salt) {
  static const char digits[] = "0123456789abcdef";
  std::string suffix;
  for (int i = 0; i < 8; ++i) suffix.push_back(digits[(salt >> (i * 4)) & 15u]);
  std::filesystem::path name = path;
  name.replace_filename("." + path.filename().string() + "." + suffix + ".part");
  return name;
}

}  // namespace

std::string refusal_to_replace(const std::filesystem::path& path) {
  struct stat status {};
  // lstat looks at the link itself, so even a link that points nowhere is refused. An absent file
  // may be written; any other error, such as a folder that may not be searched, is a refusal.
  if (::lstat(path.c_str(), &status) != 0) {
    if (errno == ENOENT) return "";
    return system_reason(errno);
  }
  if (S_ISLNK(status.st_mode)) return "is a symbolic link; not written through it";
  if (!S_ISREG(status.st_mode)) return "is not a regular file";
  return "";
}

// On failure the object still exists, with no stream and the reason in error_, so callers must ask
// is_open() before using it.
AtomicFile::AtomicFile(std::filesystem::path path) : path_(std::move(path)) {
  if (path_.filename().empty()) {
    error_ = describe(path_, "names no file");
    return;
  }
  if (const std::string refusal = refusal_to_replace(path_); !refusal.empty()) {
    error_ = describe(path_, refusal);
    return;
  }
  for (int attempt = 0; attempt < temporary_name_tries; ++attempt) {
    const std::filesystem::path candidate = temporary_name_for(path_, temporary_salt());
    // O_EXCL fails when the name exists in any form, a link included, so another writer's file is
    // never opened; the loop then tries a new name.
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, new_file_mode);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      error_ = describe(path_, system_reason(errno));
      return;
    }
    stream_ = ::fdopen(fd, "wb");
    if (stream_ == nullptr) {
      // The reason is taken before close and unlink can change errno. The file is removed here
      // because temporary_ is not set yet, so abandon() would not know of it.
      error_ = describe(path_, system_reason(errno));
      ::close(fd);
      ::unlink(candidate.c_str());
      return;
    }
    temporary_ = candidate;
    return;
  }
  error_ = describe(path_, "no free temporary name beside it");
}

AtomicFile::~AtomicFile() { abandon(); }

// May be called any number of times: the stream and the name are cleared as they are dealt with.
// After a successful commit it finds neither, so the destructor does nothing.
void AtomicFile::abandon() {
  if (stream_ != nullptr) {
    std::fclose(stream_);
    stream_ = nullptr;
  }
  if (!landed_ && !temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

// Writing no bytes succeeds without calling fwrite, as an empty span may have a null pointer.
// After a failed write the stream is gone, so later calls fail too and keep the first reason.
bool AtomicFile::write(std::span<const std::uint8_t> bytes) {
  if (stream_ == nullptr) {
    if (error_.empty()) error_ = describe(path_, "was not opened for writing");
    return false;
  }
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size()) {
    error_ = describe(path_, system_reason(errno));
    abandon();  // a later commit() fails with this reason
    return false;
  }
  return true;
}

void AtomicFile::start_writeback() {
  // The flush must come first, since the system can only start writing bytes that have left the
  // stdio buffer. A failed flush marks the stream, and commit() sees that through ferror.
  // Elsewhere than on Linux only the flush happens.
  if (stream_ == nullptr || std::fflush(stream_) != 0) return;
#if defined(__linux__)
  ::sync_file_range(::fileno(stream_), 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
}

// The order matters: flush, sync and close the temporary file, look at the destination again, then
// rename. Only the rename changes the destination, so a failure before it leaves the earlier file
// in place.
bool AtomicFile::commit() {
  if (stream_ == nullptr) {
    if (error_.empty()) error_ = describe(path_, "was not opened for writing");
    return false;
  }
  std::FILE* stream = stream_;
  // Cleared at once so that abandon() in the failure branches does not close the stream a second
  // time, and a second commit() fails.
  stream_ = nullptr;
  // Catches an earlier failed write made directly to stream(), which the flush below might not
  // repeat.
  const bool write_failed = std::ferror(stream) != 0;
  const bool flushed = std::fflush(stream) == 0;
  // Each errno is saved right after its call, because the next call may overwrite it.
  const int flush_errno = errno;
  const bool synced = flushed && ::fsync(::fileno(stream)) == 0;
  const int sync_errno = errno;
  const bool closed = std::fclose(stream) == 0;
  const int close_errno = errno;
  if (write_failed || !flushed || !synced || !closed) {
    // Reports the first step that failed. EIO stands in when only an earlier write failed, as its
    // own errno is no longer known.
    const int cause = !flushed ? flush_errno : !synced ? sync_errno : !closed ? close_errno : EIO;
    error_ = describe(path_, system_reason(cause));
    abandon();
    return false;
  }
  if (const std::string refusal = refusal_to_replace(path_); !refusal.empty()) {
    error_ = describe(path_, refusal);
    abandon();
    return false;
  }
  if (::rename(temporary_.c_str(), path_.c_str()) != 0) {
    error_ = describe(path_, system_reason(errno));
    abandon();
    return false;
  }
  // Marks the temporary name as gone, so that abandon() has nothing to remove.
  landed_ = true;
  temporary_.clear();
  return true;
}

// Unlike the AtomicFile constructor, this does not look at what stands at `path`; land_beside does
// that. On success the caller holds the descriptor and the temporary name, and has to pass both on
// to land_beside or clean up itself.
int open_beside(const std::filesystem::path& path, unsigned mode, std::filesystem::path& temporary, std::string& error) {
  if (path.filename().empty()) {
    error = describe(path, "names no file");
    return -1;
  }
  for (int attempt = 0; attempt < temporary_name_tries; ++attempt) {
    const std::filesystem::path candidate = temporary_name_for(path, temporary_salt());
    const int fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd >= 0) {
      temporary = candidate;
      return fd;
    }
    // Only a taken name is worth another try.
    if (errno != EEXIST) {
      error = describe(path, system_reason(errno));
      return -1;
    }
  }
  error = describe(path, "no free temporary name beside it");
  return -1;
}

// Closes `fd` whether or not the sync worked, so the caller must not use or close it afterwards.
bool land_beside(int fd, const std::filesystem::path& temporary, const std::filesystem::path& path, std::string& error) {
  const bool synced = ::fsync(fd) == 0;
  const int sync_errno = errno;
  const bool closed = ::close(fd) == 0;
  const int close_errno = errno;
  // Every failure ends up in this one string, so a single branch below reports it and removes the
  // temporary file. A failed sync is named before a failed close.
  std::string refusal;
  if (!synced || !closed) {
    refusal = system_reason(!synced ? sync_errno : close_errno);
  } else {
    refusal = refusal_to_replace(path);
    if (refusal.empty() && ::rename(temporary.c_str(), path.c_str()) != 0) refusal = system_reason(errno);
  }
  if (!refusal.empty()) {
    error = describe(path, refusal);
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

// The early returns leave the cleanup to the AtomicFile's destructor. `error` is cleared on
// success, so a message from an earlier call does not linger.
bool write_whole_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string& error) {
  AtomicFile file(path);
  if (!file.is_open()) {
    error = file.error();
    return false;
  }
  if (!file.write(bytes) || !file.commit()) {
    error = file.error();
    return false;
  }
  error.clear();
  return true;
}

// Writes exactly the characters of `text`, adding neither a line end nor a terminator.
bool write_whole_file(const std::filesystem::path& path, std::string_view text, std::string& error) {
  return write_whole_file(
      path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error);
}

}  // namespace files
