// The machine's DOS: the drives, open files, searches and memory arena behind the services.
#include "pc/kernel/dos.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "pc/kernel/arena.h"
#include "pc/kernel/drives.h"
#include "pc/kernel/file_access.h"
#include "pc/kernel/open_files.h"
#include "pc/kernel/searches.h"
#include "pc/keyboard.h"

namespace pc {

namespace {
// Puts the services behind the Dos class to work by handing a call to the part of one shared State
// that owns its subject: keyboard, drives, open files, searches or memory arena. Opening and
// creating follow the same path: the drives resolve the text into a listed host directory and a
// last component, the host file is opened or created, and its descriptor is registered with the
// open files, which supply the program's handle. Searches are given the drives on every call.
// File, search and memory calls report a DOS error code, with dos_error::none for success.
constexpr size_t current_dir_bytes = 64;
}

struct Dos::State {
  State(const DosConfig& config, Memory& memory, Keyboard& keys)
      : keyboard(keys), drives(config), arena(memory, config.memory_kb), appended_dir(config.appended_dir) {}
  // Held by reference, so the keyboard must outlive this object.
  Keyboard& keyboard;
  Drives drives;
  OpenFiles files;
  Searches searches;
  Arena arena;
  std::filesystem::path appended_dir;
  // Separate from the name book inside the drives, and kept between opens so that a short name
  // given on one open means the same host file on the next.
  NameBook appended_names;   // the short names given in the appended folder
};

namespace {

// A file name without drive or folder, which the appended folder may answer.
bool bare_name(const char* path) {
  // Null or empty text is not a bare name, so it never leads to the appended folder.
  if (path == nullptr || *path == '\0') return false;
  for (const char* c = path; *c != '\0'; ++c) {
    if (*c == ':' || *c == '\\' || *c == '/') return false;
  }
  return true;
}

// The file `path` names in the appended folder `dir`, opened read-only.
uint16_t open_appended(const std::filesystem::path& dir, NameBook& names, const char* path, int& fd,
                       std::filesystem::path& host_path) {
  std::error_code ec;
  // list_directory requires canonical paths. A folder that cannot be resolved answers
  // file_not_found, the same error the program would get without it.
  const std::filesystem::path root = std::filesystem::canonical(dir, ec);
  if (ec) return dos_error::file_not_found;
  // The folder serves as its own drive root, so a link leading out of it is not shown.
  std::optional<std::vector<DirEntry>> entries = list_directory(root, root, true, names);
  if (!entries) return dos_error::file_not_found;
  // Filled in by hand because the folder need not lie on any drive; the drive number and DOS path
  // keep their defaults.
  ResolvedName name;
  name.dir.host_dir = root;
  name.dir.entries = std::move(*entries);
  name.last_component = path;
  return open_host_file(name, DosAccess::read, fd, host_path);
}

}  // namespace


Dos::Dos(const DosConfig& config, Memory& memory, Keyboard& keyboard)
    : state_(std::make_unique<State>(config, memory, keyboard)) {
  // With no names configured, the searches show the start directory whole from the beginning.
  if (!config.first_look_files.empty()) state_->searches.show_first_look(config.start_dir, config.first_look_files);
}

// Defined here, where State is complete; a unique_ptr cannot destroy a type that the header only
// declares.
Dos::~Dos() = default;

bool Dos::key_ready() { return state_->keyboard.console_ready(); }

uint8_t Dos::read_key() { return state_->keyboard.console_read(); }

uint16_t Dos::open(const char* path, DosAccess access, uint16_t& handle) {
  // An enum parameter can carry any number cast to it, so other values are refused before the host
  // is touched.
  if (access != DosAccess::read && access != DosAccess::write && access != DosAccess::read_write) {
    return dos_error::invalid_access;
  }
  ResolvedName name;
  if (const uint16_t error = state_->drives.resolve(path, name); error != dos_error::none) return error;
  int fd = -1;
  std::filesystem::path host_path;
  uint16_t error = open_host_file(name, access, fd, host_path);
  // Only a file missing from a directory that did resolve gets a second try. A bad path has
  // already returned above, and any other error, such as a refused open, is kept as it is.
  if (error == dos_error::file_not_found && access == DosAccess::read && !state_->appended_dir.empty() &&
      bare_name(path)) {
    error = open_appended(state_->appended_dir, state_->appended_names, path, fd, host_path);
  }
  if (error != dos_error::none) return error;
  return state_->files.add(fd, access, handle, host_path, false);
}

uint16_t Dos::create(const char* path, uint8_t attributes, uint16_t& handle) {
  ResolvedName name;
  if (const uint16_t error = state_->drives.resolve(path, name); error != dos_error::none) return error;
  int fd = -1;
  std::filesystem::path host_path;
  bool existed = false;
  if (const uint16_t error = create_host_file(name, attributes, fd, host_path, existed); error != dos_error::none) {
    return error;
  }
  // The handle is read-write whatever attributes were asked for. The appended folder plays no part
  // here, so a new file lands only in the resolved directory.
  return state_->files.add(fd, DosAccess::read_write, handle, host_path, existed);
}

uint16_t Dos::close(uint16_t handle) { return state_->files.close(handle); }

uint16_t Dos::read(uint16_t handle, uint8_t* buffer, uint16_t count, uint16_t& bytes_read) {
  return state_->files.read(handle, buffer, count, bytes_read);
}

uint16_t Dos::read_text(uint16_t handle, uint8_t* buffer, uint16_t count, uint16_t& bytes_read) {
  return state_->files.read_text(handle, buffer, count, bytes_read);
}

uint16_t Dos::write(uint16_t handle, const uint8_t* buffer, uint16_t count, uint16_t& bytes_written) {
  return state_->files.write(handle, buffer, count, bytes_written);
}

uint16_t Dos::seek(uint16_t handle, DosSeek whence, int32_t offset, uint32_t& new_position) {
  return state_->files.seek(handle, whence, offset, new_position);
}

uint16_t Dos::find_first(const char* pattern, uint8_t attributes, FindData& found) {
  return state_->searches.first(state_->drives, pattern, attributes, found);
}

uint16_t Dos::find_next(FindData& found) { return state_->searches.next(state_->drives, found); }

uint8_t Dos::current_drive() const { return static_cast<uint8_t>(state_->drives.current()); }

uint8_t Dos::select_drive(uint8_t drive) {
  // A drive that does not exist is ignored without an error, so a caller learns whether the change
  // took effect by asking for the current drive.
  state_->drives.select(drive);
  return static_cast<uint8_t>(state_->drives.last_drive());
}

uint16_t Dos::current_dir(uint8_t drive, char* path64) {
  if (path64 == nullptr) return dos_error::invalid_function;
  // Here 0 means the current drive and letters count from 1, while Drives counts from 0: 3 becomes
  // 2, which is C. A number past the last letter fails the look-up below.
  const int which = drive == 0 ? state_->drives.current() : drive - 1;
  std::string path;
  if (!state_->drives.current_dir(which, path)) return dos_error::invalid_drive;
  // DOS keeps at most 63 characters; a longer host path is cut there.
  const size_t length = std::min(path.size(), current_dir_bytes - 1);
  // A path of 70 characters copies 63 and puts the zero at index 63, the last of the 64 bytes the
  // caller must provide. At the root the result is an empty string.
  std::memcpy(path64, path.data(), length);
  path64[length] = '\0';
  return dos_error::none;
}

uint16_t Dos::allocate(uint16_t paragraphs, uint16_t& segment, uint16_t& largest_available) {
  return state_->arena.allocate(paragraphs, segment, largest_available);
}

uint16_t Dos::free(uint16_t segment) { return state_->arena.free(segment); }

bool Dos::may_access(uint32_t linear) const { return state_->arena.may_access(linear); }

uint32_t Dos::accessible_end(uint32_t linear, uint32_t wanted_end) const {
  return state_->arena.accessible_end(linear, wanted_end);
}

}  // namespace pc
