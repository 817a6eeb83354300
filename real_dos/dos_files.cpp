// The file and directory-search services of the DOS build (interrupt 21h), with the run time's
// text mode on top: a CR LF pair reads as LF, and a Ctrl-Z ends the data for good.
#include "services/dos.h"

#include "real_dos/registers.h"

namespace pc {

using namespace dos;  // the registers and the interrupt call

namespace {

// Wraps the DOS file and search calls so that each returns an error code and hands its results
// back through references. Binary reads and writes, near or far, meet in transfer. A text read
// first fills the caller's buffer with raw bytes, then text_from_raw folds them in place and moves
// the file position back over what it did not use. The text_ended table carries a Ctrl-Z from one
// text read to the next; opening a handle or closing it clears its entry, so a reused handle
// number starts afresh.
constexpr uint8_t carriage_return = 0x0D;
constexpr uint8_t line_feed = 0x0A;
constexpr uint8_t end_of_text = 0x1A;

// Handles whose text has met its Ctrl-Z; DOS hands out at most 20 handles to a program.
constexpr uint16_t max_handles = 20;
bool text_ended[max_handles];

// Handles of 20 and up are not recorded. Their next text read still stops at once on a disk file,
// because the position was put back on the Ctrl-Z.
void set_text_ended(uint16_t handle, bool ended) {
  if (handle < max_handles) text_ended[handle] = ended;
}

uint16_t open_or_create(uint16_t ax, uint16_t cx, const char* path, uint16_t& handle) {
  Registers r = registers_with(ax);
  r.ecx = cx;
  r.edx = near_offset(path);
  r = interrupt(vector::dos_services, r);
  if (const uint16_t error = dos_result(r); error != dos_error::none) return error;
  handle = word(r.eax);
  set_text_ended(handle, false);
  return dos_error::none;
}

uint16_t transfer(uint8_t function, uint16_t handle, FarPtr buffer, uint16_t count, uint16_t& done) {
  // Cleared first so that a failed call reports no bytes. A short count is no error: the caller
  // must compare `done` with `count`.
  done = 0;
  Registers r = registers_with(make_word(function, 0));
  r.ebx = handle;
  r.ecx = count;
  // DS is set to the buffer's own segment, which lets one routine serve near and far buffers.
  r.ds = buffer.seg;
  r.edx = buffer.off;
  r = interrupt(vector::dos_services, r);
  if (const uint16_t error = dos_result(r); error != dos_error::none) return error;
  done = word(r.eax);
  return dos_error::none;
}

FarPtr near_far(const void* p) { return FarPtr{dos::data_segment(), near_offset(p)}; }

// Text mode on bytes already read into the buffer: folds CR LF, stops at Ctrl-Z and puts the
// file back at the byte it did not use (the Ctrl-Z, or the byte after a trailing CR).
uint16_t text_from_raw(uint16_t handle, FarPtr buffer, uint16_t raw, uint16_t& stored) {
  stored = 0;
  uint32_t position = 0;
  // `stored` never passes the index being read, so folding in place cannot overwrite a byte not
  // yet looked at.
  auto store = [&](uint8_t c) { pokeb(far_offset(buffer, stored++), c); };
  for (uint16_t i = 0; i < raw; ++i) {
    const uint8_t c = peekb(far_offset(buffer, i));
    if (c == end_of_text) {
      set_text_ended(handle, true);
      // With 10 raw bytes and the Ctrl-Z at index 6, this seeks back 4 and leaves the file on the
      // Ctrl-Z itself.
      return dos_seek(handle, DosSeek::from_current, -static_cast<int32_t>(raw - i), position);
    }
    if (c != carriage_return) {
      store(c);
      continue;
    }
    if (i + 1 < raw) {
      // On CR LF the index steps to the LF and that is stored; on a lone CR it stays and the CR is
      // stored. The byte after a lone CR gets its own turn, so CR CR LF becomes CR LF.
      if (peekb(far_offset(buffer, static_cast<uint16_t>(i + 1))) == line_feed) ++i;
      store(peekb(far_offset(buffer, i)));
      continue;
    }
    // The CR is the last byte read, so only the file can tell whether an LF follows. One more byte
    // is fetched: an LF is used up, any other byte is given back by seeking one back, and at the
    // end of the file the CR stands alone.
    uint8_t next = 0;
    uint16_t n = 0;
    if (const uint16_t error = dos_read(handle, &next, 1, n); error != dos_error::none) return error;
    if (n == 1 && next == line_feed) {
      store(line_feed);
    } else {
      store(carriage_return);
      if (n == 1) return dos_seek(handle, DosSeek::from_current, -1, position);
    }
  }
  return dos_error::none;
}

}  // namespace

uint16_t dos_open(const char* path, DosAccess access, uint16_t& handle) {
  return open_or_create(make_word(0x3D, static_cast<uint8_t>(access)), 0, path, handle);
}

uint16_t dos_create(const char* path, uint8_t attributes, uint16_t& handle) {
  return open_or_create(0x3C00, attributes, path, handle);
}

uint16_t dos_close(uint16_t handle) {
  Registers r = registers_with(0x3E00);
  r.ebx = handle;
  const uint16_t error = dos_result(interrupt(vector::dos_services, r));
  if (error == dos_error::none) set_text_ended(handle, false);
  return error;
}

uint16_t dos_read(uint16_t handle, void* buffer, uint16_t count, uint16_t& bytes_read) {
  return transfer(0x3F, handle, near_far(buffer), count, bytes_read);
}

uint16_t dos_read_far(uint16_t handle, FarPtr buffer, uint16_t count, uint16_t& bytes_read) {
  return transfer(0x3F, handle, buffer, count, bytes_read);
}

// DOS takes a count of zero as a request to set the file's length to the current position, not as
// an empty write.
uint16_t dos_write(uint16_t handle, const void* buffer, uint16_t count, uint16_t& bytes_written) {
  return transfer(0x40, handle, near_far(buffer), count, bytes_written);
}

uint16_t dos_write_far(uint16_t handle, FarPtr buffer, uint16_t count, uint16_t& bytes_written) {
  return transfer(0x40, handle, buffer, count, bytes_written);
}

uint16_t dos_seek(uint16_t handle, DosSeek whence, int32_t offset, uint32_t& new_position) {
  Registers r = registers_with(make_word(0x42, static_cast<uint8_t>(whence)));
  // The signed offset travels as its bit pattern in CX:DX: -4 becomes FFFFh and FFFCh.
  const auto bits = static_cast<uint32_t>(offset);
  r.ebx = handle;
  r.ecx = bits >> 16;
  r.edx = bits & 0xFFFF;
  r = interrupt(vector::dos_services, r);
  if (const uint16_t error = dos_result(r); error != dos_error::none) return error;
  new_position = static_cast<uint32_t>(word(r.edx)) << 16 | word(r.eax);
  return dos_error::none;
}

// The size is the position reached by seeking to the end, so the old position is noted first and
// restored last.
uint16_t dos_file_size(uint16_t handle, uint32_t& size) {
  uint32_t position = 0;
  if (const uint16_t error = dos_seek(handle, DosSeek::from_current, 0, position); error != dos_error::none) {
    return error;
  }
  if (const uint16_t error = dos_seek(handle, DosSeek::from_end, 0, size); error != dos_error::none) return error;
  uint32_t back = 0;
  return dos_seek(handle, DosSeek::from_start, static_cast<int32_t>(position), back);
}

uint16_t dos_read_text(uint16_t handle, void* buffer, uint16_t count, uint16_t& bytes_read) {
  return dos_read_text_far(handle, near_far(buffer), count, bytes_read);
}

// Folding can make `bytes_read` smaller than `count` with more text to come; for a nonzero
// `count`, success with zero bytes means the end. Seeking does not clear the Ctrl-Z mark, so even
// after a seek to the start a marked handle reads nothing.
uint16_t dos_read_text_far(uint16_t handle, FarPtr buffer, uint16_t count, uint16_t& bytes_read) {
  bytes_read = 0;
  if ((handle < max_handles && text_ended[handle]) || count == 0) return dos_error::none;
  uint16_t raw = 0;
  if (const uint16_t error = dos_read_far(handle, buffer, count, raw); error != dos_error::none) return error;
  return text_from_raw(handle, buffer, raw, bytes_read);
}

namespace {

void set_transfer_area(FindData& found) {
  Registers r = registers_with(0x1A00);
  r.edx = near_offset(&found);
  interrupt(vector::dos_services, r);
}

}  // namespace

uint16_t dos_find_first(const char* pattern, uint8_t attributes, FindData& found) {
  set_transfer_area(found);
  Registers r = registers_with(0x4E00);
  r.ecx = attributes;
  r.edx = near_offset(pattern);
  return dos_result(interrupt(vector::dos_services, r));
}

// DOS keeps the search's progress in the transfer area, so `found` must be the record
// dos_find_first filled, unaltered. Setting the area again on each call lets searches with
// separate records be interleaved.
uint16_t dos_find_next(FindData& found) {
  set_transfer_area(found);
  return dos_result(interrupt(vector::dos_services, registers_with(0x4F00)));
}

}  // namespace pc
