// The machine's DOS: drives mapped onto host directories, open files, directory searches, the
// memory arena and the console. The program-facing calls in services/dos.h forward here.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "services/dos.h"

namespace pc {

class Memory;
class Keyboard;

struct DriveMapping {
  char letter;            // 'A'..'Z'
  std::string host_path;  // a host directory
};

struct DosConfig {
  // Drive C: is the host's root unless a mapping names C; A: and B: are empty floppy drives
  // unless mapped. The program starts in start_dir (a host directory), on the drive whose
  // mapping holds it most closely (at C:\ when it is empty or outside every drive).
  std::vector<DriveMapping> drives;
  std::string start_dir;
  // The first search with a wildcard in start_dir shows, of its files, only these host names (its
  // folders all the same); every later search sees the folder whole. A program whose rule opens
  // the only file of the folder it starts in then opens the one the user named, and browses the
  // real folder afterwards.
  std::vector<std::string> first_look_files;
  // A host folder behind the current directory, as DOS's APPEND puts one: a file named without
  // drive or folder that is opened for reading only, and that the current directory does not
  // hold, is opened from this folder instead. Nothing else sees it: searches list the current
  // directory alone, and no file is ever created or written there. Empty: none.
  std::string appended_dir;
  uint32_t memory_kb = 640;  // conventional memory: the arena ends here
};

class Dos {
 public:
  Dos(const DosConfig& config, Memory& memory, Keyboard& keyboard);
  ~Dos();
  Dos(const Dos&) = delete;
  Dos& operator=(const Dos&) = delete;

  // One member per service of services/dos.h, with the same contract.
  bool key_ready();
  uint8_t read_key();
  uint16_t open(const char* path, DosAccess access, uint16_t& handle);
  uint16_t create(const char* path, uint8_t attributes, uint16_t& handle);
  uint16_t close(uint16_t handle);
  uint16_t read(uint16_t handle, uint8_t* buffer, uint16_t count, uint16_t& bytes_read);
  uint16_t read_text(uint16_t handle, uint8_t* buffer, uint16_t count, uint16_t& bytes_read);
  uint16_t write(uint16_t handle, const uint8_t* buffer, uint16_t count, uint16_t& bytes_written);
  uint16_t seek(uint16_t handle, DosSeek whence, int32_t offset, uint32_t& new_position);
  uint16_t find_first(const char* pattern, uint8_t attributes, FindData& found);
  uint16_t find_next(FindData& found);
  uint8_t current_drive() const;               // 0 = A
  uint8_t select_drive(uint8_t drive);         // 0 = A; returns the number of drive letters
  uint16_t current_dir(uint8_t drive, char* path64);   // 0 = current, 1 = A
  uint16_t allocate(uint16_t paragraphs, uint16_t& segment, uint16_t& largest_available);
  uint16_t free(uint16_t segment);
  // Whether a program may touch the byte at `linear` (see Arena::may_access).
  bool may_access(uint32_t linear) const;
  // Where the run of bytes from `linear` that a program may touch ends (Arena::accessible_end).
  uint32_t accessible_end(uint32_t linear, uint32_t wanted_end) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace pc
