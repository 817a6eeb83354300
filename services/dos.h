// DOS services (interrupt 21h) as a program calls them, with DOS's own error numbers. Paths are
// DOS paths ("C:\ART\BIRDS.DAT", "sample.flg"), at most 127 characters, code page 437.
#pragma once
#include <cstddef>
#include <cstdint>
#include "services/far.h"

namespace pc {

// DOS error numbers, as returned in AX with the carry flag set; 0 means success.
namespace dos_error {
constexpr uint16_t none = 0;
constexpr uint16_t invalid_function = 1;
constexpr uint16_t file_not_found = 2;
constexpr uint16_t path_not_found = 3;
constexpr uint16_t too_many_open_files = 4;
constexpr uint16_t access_denied = 5;
constexpr uint16_t invalid_handle = 6;
constexpr uint16_t insufficient_memory = 8;
constexpr uint16_t invalid_block = 9;
constexpr uint16_t invalid_access = 12;
constexpr uint16_t invalid_drive = 15;
constexpr uint16_t no_more_files = 18;
}  // namespace dos_error

namespace dos_attr {
constexpr uint8_t read_only = 0x01;
constexpr uint8_t hidden = 0x02;
constexpr uint8_t system = 0x04;
constexpr uint8_t volume = 0x08;
constexpr uint8_t directory = 0x10;
constexpr uint8_t archive = 0x20;
}  // namespace dos_attr

enum class DosAccess : uint8_t { read = 0, write = 1, read_write = 2 };
enum class DosSeek : uint8_t { from_start = 0, from_current = 1, from_end = 2 };

// --- Console (functions 0Bh and 08h) ---
bool dos_key_ready();       // 0Bh
uint8_t dos_read_key();     // 08h: waits, no echo; an extended key reads as 0, then its scan code

// --- Files ---
uint16_t dos_open(const char* path, DosAccess access, uint16_t& handle);    // 3Dh
uint16_t dos_create(const char* path, uint8_t attributes, uint16_t& handle); // 3Ch (truncates)
uint16_t dos_close(uint16_t handle);                                          // 3Eh
uint16_t dos_read(uint16_t handle, void* buffer, uint16_t count, uint16_t& bytes_read);      // 3Fh
uint16_t dos_read_far(uint16_t handle, FarPtr buffer, uint16_t count, uint16_t& bytes_read);
uint16_t dos_write(uint16_t handle, const void* buffer, uint16_t count, uint16_t& bytes_written);  // 40h
uint16_t dos_write_far(uint16_t handle, FarPtr buffer, uint16_t count, uint16_t& bytes_written);
uint16_t dos_seek(uint16_t handle, DosSeek whence, int32_t offset, uint32_t& new_position);  // 42h
// The file's length, found as the run time does it: seek to the end, then back.
uint16_t dos_file_size(uint16_t handle, uint32_t& size);

// The run time's text mode on top of an open handle: a CR LF pair reads as one LF, and a Ctrl-Z
// (1Ah) ends the data. Returns the bytes stored in the buffer.
uint16_t dos_read_text(uint16_t handle, void* buffer, uint16_t count, uint16_t& bytes_read);
uint16_t dos_read_text_far(uint16_t handle, FarPtr buffer, uint16_t count, uint16_t& bytes_read);

// --- Directory search (4Eh and 4Fh); the record is the DTA's layout, 43 bytes without padding,
// so that DOS itself can fill it ---
#pragma pack(push, 1)
struct FindData {
  uint8_t reserved[21];  // the search's own state
  uint8_t attributes;
  uint16_t time;         // bits 15-11 hours, 10-5 minutes, 4-0 seconds / 2
  uint16_t date;         // bits 15-9 years since 1980, 8-5 month, 4-0 day
  uint32_t size;
  char name[13];         // 8.3, upper case, zero-terminated
};
#pragma pack(pop)
static_assert(sizeof(FindData) == 43 && offsetof(FindData, attributes) == 21 && offsetof(FindData, time) == 22 &&
                  offsetof(FindData, date) == 24 && offsetof(FindData, size) == 26 && offsetof(FindData, name) == 30,
              "FindData is the DOS search record");
// Normal files always match; hidden, system and directory entries only when their bit is in
// `attributes`. Returns 0, or 2/3/18 when nothing (more) matches.
uint16_t dos_find_first(const char* pattern, uint8_t attributes, FindData& found);
uint16_t dos_find_next(FindData& found);

// --- Drives and directories ---
uint8_t dos_get_drive();                    // 19h: 0 = A
uint8_t dos_select_drive(uint8_t drive);    // 0Eh: returns the number of drive letters
// 47h: drive 0 = current, 1 = A. Writes the path without drive and leading backslash (64 bytes).
uint16_t dos_get_current_dir(uint8_t drive, char* path64);

// --- Memory (48h, 49h), in paragraphs of 16 bytes ---
uint16_t dos_allocate(uint16_t paragraphs, uint16_t& segment, uint16_t& largest_available);
uint16_t dos_free(uint16_t segment);

// --- Interrupt vectors, date and time ---
FarPtr dos_get_vector(uint8_t interrupt_number);   // 35h
struct DosDate { uint16_t year; uint8_t month, day, weekday; };
struct DosTime { uint8_t hour, minute, second, hundredths; };
DosDate dos_get_date();   // 2Ah
DosTime dos_get_time();   // 2Ch

// 4Ch: ends the program with an exit code; does not return.
[[noreturn]] void dos_exit(uint8_t exit_code);

}  // namespace pc
