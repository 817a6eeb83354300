// Open file handles over host descriptors, with DOS's rules for reads, writes, seeks and the
// run time's text mode.
#include "pc/dos/open_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

namespace pc {

namespace {

// Keeps a fixed table that maps DOS handles to host descriptors and turns host results into DOS
// error codes. A descriptor belongs to the table from the moment it is handed over until its
// handle is closed or the table is destroyed. Reads, writes and seeks look the handle up first and
// share the host file's own position. The text read runs on top of the plain read, shrinks the
// bytes in place, and keeps an end mark that a successful seek clears.
constexpr uint8_t carriage_return = 0x0D;
constexpr uint8_t line_feed = 0x0A;
constexpr uint8_t end_of_text = 0x1A;  // Ctrl-Z

// Reads until `count` bytes or the end of the file; -1 on an error before any byte.
ssize_t read_fully(int fd, uint8_t* buffer, size_t count) {
  size_t done = 0;
  // The host may return fewer bytes than asked before the end of the file. The loop goes on, so
  // that a short count tells the caller the end was reached or a later read failed.
  while (done < count) {
    const ssize_t n = ::read(fd, buffer + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Bytes already read have moved the file position, so they are reported as a short read
      // instead of being lost behind an error.
      return done > 0 ? static_cast<ssize_t>(done) : -1;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(done);
}

bool can_read(DosAccess access) { return access == DosAccess::read || access == DosAccess::read_write; }
bool can_write(DosAccess access) { return access == DosAccess::write || access == DosAccess::read_write; }

}  // namespace

OpenFiles::~OpenFiles() { close_all(); }

// Gives null for the standard device handles, for numbers past the table and for free slots, so
// callers need only one test. The pointer leads into the table, and closing the handle resets what
// it points to.
OpenFiles::File* OpenFiles::find(uint16_t handle) {
  if (handle < first_program_handle || handle >= handle_count) return nullptr;
  File& file = files_[handle];
  return file.fd >= 0 ? &file : nullptr;
}

uint16_t OpenFiles::add(int fd, DosAccess access, uint16_t& handle) {
  // The lowest free handle is taken, so a closed handle's number is the first to be used again if
  // no lower one is free.
  for (uint16_t h = first_program_handle; h < handle_count; ++h) {
    if (files_[h].fd < 0) {
      files_[h] = File{fd, access, false};
      handle = h;
      return dos_error::none;
    }
  }
  ::close(fd);
  return dos_error::too_many_open_files;
}

uint16_t OpenFiles::close(uint16_t handle) {
  File* file = find(handle);
  if (file == nullptr) return dos_error::invalid_handle;
  ::close(file->fd);
  *file = File{};
  return dos_error::none;
}

void OpenFiles::close_all() {
  for (File& file : files_) {
    if (file.fd >= 0) ::close(file.fd);
    file = File{};
  }
}

uint16_t OpenFiles::read(uint16_t handle, uint8_t* buffer, uint16_t count, uint16_t& bytes_read) {
  bytes_read = 0;
  File* file = find(handle);
  if (file == nullptr) return dos_error::invalid_handle;
  if (!can_read(file->access)) return dos_error::access_denied;
  if (count == 0) return dos_error::none;
  // A null buffer is refused only after the zero count has returned, so a read of 0 bytes may pass
  // null.
  if (buffer == nullptr) return dos_error::invalid_function;
  const ssize_t n = read_fully(file->fd, buffer, count);
  if (n < 0) return dos_error::access_denied;
  bytes_read = static_cast<uint16_t>(n);
  return dos_error::none;
}

uint16_t OpenFiles::write(uint16_t handle, const uint8_t* buffer, uint16_t count, uint16_t& bytes_written) {
  bytes_written = 0;
  File* file = find(handle);
  if (file == nullptr) return dos_error::invalid_handle;
  if (!can_write(file->access)) return dos_error::access_denied;
  if (count == 0) {
    // The end is set at the current position, so this cuts a longer file and extends a shorter
    // one. With the position at 100, the file becomes 100 bytes long.
    const off_t position = ::lseek(file->fd, 0, SEEK_CUR);
    if (position < 0 || ::ftruncate(file->fd, position) != 0) return dos_error::access_denied;
    return dos_error::none;
  }
  if (buffer == nullptr) return dos_error::invalid_function;
  size_t done = 0;
  while (done < count) {
    const ssize_t n = ::write(file->fd, buffer + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      // A full disk is not an error to DOS: the count written tells.
      if (done == 0 && errno != ENOSPC && errno != EFBIG) return dos_error::access_denied;
      break;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  // After a failure part of the way through, this is less than `count` while the result is still
  // `none`, so callers must compare the two.
  bytes_written = static_cast<uint16_t>(done);
  return dos_error::none;
}

uint16_t OpenFiles::seek(uint16_t handle, DosSeek whence, int32_t offset, uint32_t& new_position) {
  File* file = find(handle);
  if (file == nullptr) return dos_error::invalid_handle;
  int64_t base = 0;
  switch (whence) {
    case DosSeek::from_start:
      break;
    case DosSeek::from_current:
      base = ::lseek(file->fd, 0, SEEK_CUR);
      break;
    case DosSeek::from_end: {
      // The size comes from fstat and not from a seek to the end, so the position has not moved if
      // the target is refused below.
      struct stat info {};
      base = ::fstat(file->fd, &info) == 0 ? static_cast<int64_t>(info.st_size) : -1;
      break;
    }
    default:
      return dos_error::invalid_function;
  }
  if (base < 0) return dos_error::access_denied;
  // The sum is made in 64 bits so that neither a negative result nor one past 32 bits wraps. In a
  // file of 1000 bytes, -128 from the end gives 872. A target past the end of the file is
  // accepted.
  const int64_t target = base + offset;
  if (target < 0 || target > std::numeric_limits<uint32_t>::max()) return dos_error::invalid_function;
  if (::lseek(file->fd, static_cast<off_t>(target), SEEK_SET) < 0) return dos_error::access_denied;
  file->text_ended = false;
  new_position = static_cast<uint32_t>(target);
  return dos_error::none;
}

uint16_t OpenFiles::read_text(uint16_t handle, uint8_t* buffer, uint16_t count, uint16_t& bytes_read) {
  bytes_read = 0;
  File* file = find(handle);
  if (file == nullptr) return dos_error::invalid_handle;
  if (!can_read(file->access)) return dos_error::access_denied;
  // The end mark holds back text reads only; a plain read on the same handle goes on from the
  // Ctrl-Z.
  if (file->text_ended || count == 0) return dos_error::none;
  uint16_t raw = 0;
  if (const uint16_t error = read(handle, buffer, count, raw); error != dos_error::none) return error;
  size_t stored = 0;
  // `stored` never passes `i`, so the result can be written over the bytes still being scanned.
  // The four bytes A CR LF B become A LF B, and `bytes_read` is 3.
  for (size_t i = 0; i < raw; ++i) {
    const uint8_t c = buffer[i];
    // With 10 bytes read and the Ctrl-Z at index 4, the file moves back 6 bytes.
    if (c == end_of_text) {
      // The file stays at the Ctrl-Z, as the run time leaves it.
      file->text_ended = true;
      ::lseek(file->fd, -static_cast<off_t>(raw - i), SEEK_CUR);
      break;
    }
    if (c != carriage_return) {
      buffer[stored++] = c;
      continue;
    }
    if (i + 1 < raw) {
      // Stepping onto the LF makes the next line store it in place of the pair. Without the step,
      // `i` is still at the lone CR, which is kept.
      if (buffer[i + 1] == line_feed) ++i;
      buffer[stored++] = buffer[i];
      continue;
    }
    // The CR ends what was read: look at the next byte of the file.
    uint8_t next = 0;
    // This reads one byte beyond `count`. An LF is used up with its CR; other bytes must be given
    // back, or the next read would miss them.
    const ssize_t n = read_fully(file->fd, &next, 1);
    if (n == 1 && next == line_feed) {
      buffer[stored++] = line_feed;
    } else {
      buffer[stored++] = carriage_return;
      if (n == 1) ::lseek(file->fd, -1, SEEK_CUR);
    }
  }
  bytes_read = static_cast<uint16_t>(stored);
  return dos_error::none;
}

}  // namespace pc
