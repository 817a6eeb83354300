// Open file handles over host descriptors, with DOS's rules for reads, writes, seeks and the
// run time's text mode.
#include "pc/kernel/open_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <string>

#include "files/atomic_file.h"

namespace pc {

namespace {

constexpr uint8_t carriage_return = 0x0D;
constexpr uint8_t line_feed = 0x0A;
constexpr uint8_t end_of_text = 0x1A;  // Ctrl-Z

// Reads until `count` bytes or the end of the file; -1 on an error before any byte.
ssize_t read_fully(int fd, uint8_t* buffer, size_t count) {
  size_t done = 0;
  while (done < count) {
    const ssize_t n = ::read(fd, buffer + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Bytes already in the buffer are reported in place of the error, so the caller does not
      // lose them.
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

OpenFiles::File* OpenFiles::find(uint16_t handle) {
  // Handles 0-4 have no slot in use here, so 5 to 19 are the ones that can be found. A descriptor
  // of -1 marks a free slot.
  if (handle < first_program_handle || handle >= handle_count) return nullptr;
  File& file = files_[handle];
  return file.fd >= 0 ? &file : nullptr;
}

// Gives out the lowest free handle. `fd` belongs to this call from the start: it ends up in the
// table, replaced by a file beside the host file, or closed on failure.
uint16_t OpenFiles::add(int fd, DosAccess access, uint16_t& handle, const std::filesystem::path& host_path, bool emptied) {
  for (uint16_t h = first_program_handle; h < handle_count; ++h) {
    if (files_[h].fd < 0) {
      // Only a writable handle keeps the host path. An empty path tells write() that there is
      // nothing to copy first.
      File file{fd, access, false, can_write(access) ? host_path : std::filesystem::path{}, {}};
      if (emptied && !write_beside(file, true)) {
        ::close(fd);
        return dos_error::access_denied;
      }
      // The slot is filled only once the emptied file exists, so a failure above leaves the handle
      // free.
      files_[h] = std::move(file);
      handle = h;
      return dos_error::none;
    }
  }
  ::close(fd);
  return dos_error::too_many_open_files;
}

// Builds the new file completely before touching `file`, and swaps the descriptors only at the
// end. Permissions, contents and position are carried over, so the program does not notice the
// change.
bool OpenFiles::write_beside(File& file, bool empty) {
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) return false;
  const unsigned mode = static_cast<unsigned>(info.st_mode & 07777);
  std::filesystem::path beside;
  std::string error;
  const int fd = files::open_beside(file.host_path, mode, beside, error);
  if (fd < 0) {
    // A folder that takes no new file (its permissions, a full disk): the file is written in
    // place, as its own permissions allow, rather than not at all.
    file.host_path.clear();
    // With the host path now empty, later writes go straight to the host file and do not try again
    // to make a file beside it.
    return !empty || ::ftruncate(file.fd, 0) == 0;
  }
  ::fchmod(fd, static_cast<mode_t>(mode));  // the host file's own permissions, whatever the umask
  off_t position = 0;
  bool copied = true;
  if (!empty) {
    // The copy must not lose the program's place: after a seek to 100, the first write has to land
    // at byte 100 of the new file, not at its end.
    position = ::lseek(file.fd, 0, SEEK_CUR);
    // A handle opened for writing only reads the host file through a descriptor of its own.
    const int read_fd = file.access == DosAccess::write
                            ? ::open(file.host_path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK)
                            : file.fd;
    uint8_t buffer[65536];
    copied = read_fd >= 0;
    for (off_t at = 0; copied;) {
      // pread takes its own offset, so the position of the handle's descriptor stays as it was
      // even if the copy fails halfway.
      const ssize_t n = ::pread(read_fd, buffer, sizeof buffer, at);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        copied = n == 0;
        break;
      }
      for (ssize_t done = 0; done < n;) {
        // A write may take fewer bytes than asked, so the rest of the block is written in further
        // rounds.
        const ssize_t w = ::write(fd, buffer + done, static_cast<size_t>(n - done));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
          copied = false;
          break;
        }
        done += w;
      }
      at += n;
    }
    if (read_fd >= 0 && read_fd != file.fd) ::close(read_fd);
  }
  // A partial copy must never land over the host file. It is removed, and the handle stays on its
  // old descriptor with its position unchanged.
  if (!copied || position < 0 || ::lseek(fd, position, SEEK_SET) < 0) {
    ::close(fd);
    ::unlink(beside.c_str());
    return false;
  }
  ::close(file.fd);
  file.fd = fd;
  file.beside = beside;
  return true;
}

bool OpenFiles::land(File& file) {
  bool landed = true;
  if (!file.beside.empty()) {
    std::string error;
    landed = files::land_beside(file.fd, file.beside, file.host_path, error);
  } else {
    ::close(file.fd);
  }
  // The slot is freed whether or not the landing worked, so a handle is gone after close() even
  // when close() reports access_denied.
  file = File{};
  return landed;
}

uint16_t OpenFiles::close(uint16_t handle) {
  File* file = find(handle);
  if (file == nullptr) return dos_error::invalid_handle;
  return land(*file) ? dos_error::none : dos_error::access_denied;
}

// Lands every open file as close() would, but has no way to report a landing that failed.
void OpenFiles::close_all() {
  for (File& file : files_) {
    if (file.fd >= 0) land(file);
    file = File{};
  }
}

uint16_t OpenFiles::read(uint16_t handle, uint8_t* buffer, uint16_t count, uint16_t& bytes_read) {
  bytes_read = 0;
  File* file = find(handle);
  if (file == nullptr) return dos_error::invalid_handle;
  if (!can_read(file->access)) return dos_error::access_denied;
  // Asking for nothing succeeds before the buffer is looked at, so a null buffer is refused only
  // when there are bytes to store.
  if (count == 0) return dos_error::none;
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
  // The first write to a handle with a host path moves it to a file beside that one; `beside` is
  // then set and later writes skip this. It comes before the zero-byte case because that changes
  // the file too.
  if (!file->host_path.empty() && file->beside.empty() && !write_beside(*file, false)) return dos_error::access_denied;
  if (count == 0) {
    const off_t position = ::lseek(file->fd, 0, SEEK_CUR);
    // This cuts the file or lengthens it: at position 10, a file of 50 bytes shrinks to 10, and
    // one of 4 bytes grows to 10.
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
      // Once some bytes are written, an error only shortens the count; the call still succeeds.
      break;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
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
      struct stat info {};
      base = ::fstat(file->fd, &info) == 0 ? static_cast<int64_t>(info.st_size) : -1;
      break;
    }
    default:
      return dos_error::invalid_function;
  }
  if (base < 0) return dos_error::access_denied;
  // The sum is made in 64 bits, so it cannot overflow. From position 10, an offset of -4 gives 6
  // and an offset of -11 gives -1, which is refused.
  const int64_t target = base + offset;
  if (target < 0 || target > std::numeric_limits<uint32_t>::max()) return dos_error::invalid_function;
  if (::lseek(file->fd, static_cast<off_t>(target), SEEK_SET) < 0) return dos_error::access_denied;
  // Moving the position lets text reads start again, even if the new place is past the Ctrl-Z.
  file->text_ended = false;
  new_position = static_cast<uint32_t>(target);
  return dos_error::none;
}

uint16_t OpenFiles::read_text(uint16_t handle, uint8_t* buffer, uint16_t count, uint16_t& bytes_read) {
  bytes_read = 0;
  File* file = find(handle);
  if (file == nullptr) return dos_error::invalid_handle;
  if (!can_read(file->access)) return dos_error::access_denied;
  if (file->text_ended || count == 0) return dos_error::none;
  uint16_t raw = 0;
  // The raw bytes are translated in place. `stored` never gets ahead of `i`, so no byte is
  // overwritten before it is examined.
  if (const uint16_t error = read(handle, buffer, count, raw); error != dos_error::none) return error;
  size_t stored = 0;
  for (size_t i = 0; i < raw; ++i) {
    const uint8_t c = buffer[i];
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
    // CR LF steps on to the LF and stores that alone, so the bytes A CR LF B become A LF B. A CR
    // before another byte is stored itself, and that byte gets its own turn.
    if (i + 1 < raw) {
      if (buffer[i + 1] == line_feed) ++i;
      buffer[stored++] = buffer[i];
      continue;
    }
    // The CR ends what was read: look at the next byte of the file.
    uint8_t next = 0;
    const ssize_t n = read_fully(file->fd, &next, 1);
    if (n == 1 && next == line_feed) {
      buffer[stored++] = line_feed;
    } else {
      buffer[stored++] = carriage_return;
      // The byte read ahead was not part of a pair, so it is handed back for the next read.
      if (n == 1) ::lseek(file->fd, -1, SEEK_CUR);
    }
  }
  // This can be less than `count` before the end of the file, because each CR LF pair shrinks to
  // one byte.
  bytes_read = static_cast<uint16_t>(stored);
  return dos_error::none;
}

}  // namespace pc
