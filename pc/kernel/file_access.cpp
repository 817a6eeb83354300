// Host descriptors for DOS open and create, refusing what DOS refuses.
#include "pc/kernel/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

namespace pc {

namespace {

constexpr int host_open_flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
constexpr mode_t new_file_mode = 0666;  // less the host's umask
constexpr mode_t write_bits = S_IWUSR | S_IWGRP | S_IWOTH;

uint16_t host_error(int error) { return error == ENOENT ? dos_error::file_not_found : dos_error::access_denied; }

// Keeps `fd` only if it is a regular file (the host may have changed since the listing).
uint16_t keep_regular(int fd_in, int& fd) {
  struct stat info {};
  if (::fstat(fd_in, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd_in);
    return dos_error::access_denied;
  }
  ::fcntl(fd_in, F_SETFL, ::fcntl(fd_in, F_GETFL) & ~O_NONBLOCK);
  fd = fd_in;
  return dos_error::none;
}

// The host name for a new file: the program's text, base cut to 8 and extension to 3 characters.
std::string new_host_name(std::string_view written) {
  const size_t dot_at = written.find('.');
  std::string name(written.substr(0, std::min(dot_at, dos_names::base_length)));
  if (dot_at != std::string_view::npos) {
    const std::string_view extension = written.substr(dot_at + 1, dos_names::extension_length);
    if (!extension.empty()) name += "." + std::string(extension);
  }
  return dos_names::cp437_to_host(name);
}

}  // namespace

uint16_t open_host_file(const ResolvedName& name, DosAccess access, int& fd, std::filesystem::path& host_path) {
  int flags = 0;
  switch (access) {
    case DosAccess::read:
      flags = O_RDONLY;
      break;
    case DosAccess::write:
      flags = O_WRONLY;
      break;
    case DosAccess::read_write:
      flags = O_RDWR;
      break;
    default:
      return dos_error::invalid_access;
  }
  if (name.last_component.empty()) return dos_error::access_denied;  // the path names a directory
  const std::optional<dos_names::StoredName> stored = dos_names::parse_name(name.last_component, false);
  if (!stored) return dos_error::file_not_found;
  const DirEntry* entry = find_entry(name.dir.entries, *stored);
  if (entry == nullptr) return dos_error::file_not_found;
  if (entry->directory) return dos_error::access_denied;
  if (access != DosAccess::read && (entry_details(*entry).attributes & dos_attr::read_only) != 0) {
    return dos_error::access_denied;
  }
  const int opened = ::open(entry->host_path.c_str(), flags | host_open_flags);
  if (opened < 0) return host_error(errno);
  host_path = entry->host_path;
  return keep_regular(opened, fd);
}

uint16_t create_host_file(const ResolvedName& name, uint8_t attributes, int& fd, std::filesystem::path& host_path,
                          bool& existed) {
  if ((attributes & (dos_attr::volume | dos_attr::directory)) != 0) return dos_error::access_denied;
  if (name.last_component.empty()) return dos_error::access_denied;
  const std::optional<dos_names::StoredName> stored = dos_names::parse_name(name.last_component, false);
  if (!stored) return dos_error::path_not_found;
  int opened = -1;
  if (const DirEntry* entry = find_entry(name.dir.entries, *stored)) {
    if (entry->directory || (entry_details(*entry).attributes & dos_attr::read_only) != 0) {
      return dos_error::access_denied;
    }
    opened = ::open(entry->host_path.c_str(), O_RDWR | host_open_flags);
    host_path = entry->host_path;
    existed = true;
  } else {
    // A directory is read-only by its permission bits as a file is.
    if (nobody_may_write(name.dir.host_dir)) return dos_error::access_denied;
    // O_EXCL: a host entry DOS does not show (a pipe, a link out of the drive) is never reused.
    const std::filesystem::path path = name.dir.host_dir / new_host_name(name.last_component);
    opened = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | host_open_flags, new_file_mode);
    host_path = path;
    existed = false;
  }
  if (opened < 0) return dos_error::access_denied;
  if (const uint16_t error = keep_regular(opened, fd); error != dos_error::none) return error;
  if ((attributes & dos_attr::read_only) != 0) {
    struct stat info {};
    if (::fstat(fd, &info) == 0) ::fchmod(fd, info.st_mode & ~write_bits & 07777);
  }
  return dos_error::none;
}

}  // namespace pc
