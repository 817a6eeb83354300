// The handles of open files: reading, writing and seeking on the host file behind each, and the
// run time's text-mode read on top of a handle. A file opened for writing is never written in
// place: its first write copies it into a file beside it, every read and write of the handle then
// goes there, and closing the handle (or the program's end) renames that file over the host
// file. So the host file is whole as it was, or whole as the program left it, whatever happens
// to the run in between, and a link put in its place meanwhile is not written through. (Only a
// folder that takes no new file has its files written in place.)
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>

#include "services/dos.h"

namespace pc {

class OpenFiles {
 public:
  static constexpr uint16_t handle_count = 20;          // as with FILES=20
  static constexpr uint16_t first_program_handle = 5;   // 0-4: the standard devices

  OpenFiles() = default;
  ~OpenFiles();
  OpenFiles(const OpenFiles&) = delete;
  OpenFiles& operator=(const OpenFiles&) = delete;

  // Takes over the host descriptor `fd` of the host file `host_path`; too_many_open_files (and
  // `fd` closed) when every handle is in use. `emptied`: the handle starts on an empty file
  // that replaces the host file when it lands (DOS create over an existing file).
  uint16_t add(int fd, DosAccess access, uint16_t& handle, const std::filesystem::path& host_path, bool emptied);
  uint16_t close(uint16_t handle);
  void close_all();

  // Untranslated reads and writes. A write of 0 bytes sets the file's end at the position.
  uint16_t read(uint16_t handle, uint8_t* buffer, uint16_t count, uint16_t& bytes_read);
  uint16_t write(uint16_t handle, const uint8_t* buffer, uint16_t count, uint16_t& bytes_written);
  // A position before the start of the file is refused (invalid_function) and leaves the
  // position where it was.
  uint16_t seek(uint16_t handle, DosSeek whence, int32_t offset, uint32_t& new_position);

  // Text mode: reads up to `count` bytes of the file, stores each CR LF pair as LF (a CR that
  // ends the bytes read is paired with the byte after it), and stops at a Ctrl-Z, after which
  // every text read gives 0 bytes until the next seek. `bytes_read` is what was stored.
  uint16_t read_text(uint16_t handle, uint8_t* buffer, uint16_t count, uint16_t& bytes_read);

 private:
  struct File {
    int fd = -1;
    DosAccess access = DosAccess::read;
    bool text_ended = false;   // a text read met Ctrl-Z
    std::filesystem::path host_path;  // where a written file lands
    std::filesystem::path beside;     // the file the writes go to, once there is one
  };
  File* find(uint16_t handle);
  // Moves the handle onto a file beside its host file, holding the host file's bytes unless
  // `empty`. When the folder takes no new file the handle stays on the host file itself (emptied
  // if `empty`); false when that failed too.
  static bool write_beside(File& file, bool empty);
  // Closes the handle's descriptor, landing what it wrote; false when that failed.
  static bool land(File& file);

  std::array<File, handle_count> files_{};
};

}  // namespace pc
