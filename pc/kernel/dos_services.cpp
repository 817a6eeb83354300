// The program-facing DOS services of services/dos.h (console, files, searches, drives, memory), each
// forwarded to the current machine's DOS. Far buffers go through the machine's memory byte by
// byte, so display memory sees the accesses as the hardware would.
#include <vector>

#include "services/dos.h"
#include "services/far.h"
#include "pc/machine.h"

namespace pc {

namespace {
// Passes the free DOS functions on to the Dos of the current machine, which is looked up again on
// each call, so nothing is cached here if the machine changes. Functions taking a plain pointer
// hand the buffer straight through. The far variants put a temporary vector in between and move
// its bytes to or from the machine's memory with far_write or far_read. Error codes come back
// unchanged, and only dos_file_size combines several calls into one service.
Dos& dos() { return current_machine().dos(); }
}  // namespace

bool dos_key_ready() { return dos().key_ready(); }

uint8_t dos_read_key() { return dos().read_key(); }

uint16_t dos_open(const char* path, DosAccess access, uint16_t& handle) { return dos().open(path, access, handle); }

uint16_t dos_create(const char* path, uint8_t attributes, uint16_t& handle) {
  return dos().create(path, attributes, handle);
}

uint16_t dos_close(uint16_t handle) { return dos().close(handle); }

uint16_t dos_read(uint16_t handle, void* buffer, uint16_t count, uint16_t& bytes_read) {
  return dos().read(handle, static_cast<uint8_t*>(buffer), count, bytes_read);
}

uint16_t dos_read_far(uint16_t handle, FarPtr buffer, uint16_t count, uint16_t& bytes_read) {
  std::vector<uint8_t> bytes(count);
  const uint16_t error = dos().read(handle, bytes.data(), count, bytes_read);
  // Only the bytes actually read are stored, and none after an error. If 512 are asked for and 100
  // arrive, the rest of the program's buffer stays untouched.
  if (error == dos_error::none) far_write(buffer, bytes.data(), bytes_read);
  return error;
}

uint16_t dos_write(uint16_t handle, const void* buffer, uint16_t count, uint16_t& bytes_written) {
  return dos().write(handle, static_cast<const uint8_t*>(buffer), count, bytes_written);
}

uint16_t dos_write_far(uint16_t handle, FarPtr buffer, uint16_t count, uint16_t& bytes_written) {
  std::vector<uint8_t> bytes(count);
  // All `count` bytes are fetched before the write starts, so the machine's memory sees the full
  // run of reads even when fewer bytes end up written.
  far_read(buffer, bytes.data(), count);
  return dos().write(handle, bytes.data(), count, bytes_written);
}

uint16_t dos_seek(uint16_t handle, DosSeek whence, int32_t offset, uint32_t& new_position) {
  return dos().seek(handle, whence, offset, new_position);
}

uint16_t dos_file_size(uint16_t handle, uint32_t& size) {
  uint32_t position = 0;
  // A seek by 0 from the current position moves nothing and only reports where the file pointer
  // is, so that it can be put back at the end. With the pointer at 100 in a file of 5000 bytes,
  // this yields 100, the next seek sets `size` to 5000, and the last returns the pointer to 100.
  if (const uint16_t error = dos().seek(handle, DosSeek::from_current, 0, position); error != dos_error::none) {
    return error;
  }
  if (const uint16_t error = dos().seek(handle, DosSeek::from_end, 0, size); error != dos_error::none) return error;
  uint32_t back = 0;
  // The result is that of the seek back, so a failure to restore the pointer is reported even
  // though `size` is already set.
  return dos().seek(handle, DosSeek::from_start, static_cast<int32_t>(position), back);
}

uint16_t dos_read_text(uint16_t handle, void* buffer, uint16_t count, uint16_t& bytes_read) {
  return dos().read_text(handle, static_cast<uint8_t*>(buffer), count, bytes_read);
}

uint16_t dos_read_text_far(uint16_t handle, FarPtr buffer, uint16_t count, uint16_t& bytes_read) {
  std::vector<uint8_t> bytes(count);
  const uint16_t error = dos().read_text(handle, bytes.data(), count, bytes_read);
  // As in dos_read_far, `bytes_read` rather than `count` limits the copy, so the unused zeros at
  // the end of the vector never reach the program's memory.
  if (error == dos_error::none) far_write(buffer, bytes.data(), bytes_read);
  return error;
}

uint16_t dos_find_first(const char* pattern, uint8_t attributes, FindData& found) {
  return dos().find_first(pattern, attributes, found);
}

uint16_t dos_find_next(FindData& found) { return dos().find_next(found); }

uint8_t dos_get_drive() { return dos().current_drive(); }

uint8_t dos_select_drive(uint8_t drive) { return dos().select_drive(drive); }

uint16_t dos_get_current_dir(uint8_t drive, char* path64) { return dos().current_dir(drive, path64); }

uint16_t dos_allocate(uint16_t paragraphs, uint16_t& segment, uint16_t& largest_available) {
  return dos().allocate(paragraphs, segment, largest_available);
}

uint16_t dos_free(uint16_t segment) { return dos().free(segment); }

}  // namespace pc
