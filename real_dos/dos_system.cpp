// The console, drive, directory, memory, vector, clock and exit services of the DOS build
// (interrupt 21h).
#include "services/dos.h"

#include "real_dos/registers.h"

namespace pc {

using namespace dos;  // the registers and the interrupt call

namespace {
// The services put a function number in AH, raise interrupt 21h and unpack the answer from the
// returned register record. Calls that need only AX go through this helper; the others fill in a
// record from registers_with first. Those that can fail return DOS's error number when carry is
// set, otherwise 0.
Registers dos_call(uint16_t ax) { return interrupt(vector::dos_services, registers_with(ax)); }
}  // namespace

bool dos_key_ready() { return low_byte(dos_call(0x0B00).eax) != 0; }

uint8_t dos_read_key() { return low_byte(dos_call(0x0800).eax); }

uint8_t dos_get_drive() { return low_byte(dos_call(0x1900).eax); }

uint8_t dos_select_drive(uint8_t drive) {
  Registers r = registers_with(0x0E00);
  r.edx = drive;
  return low_byte(interrupt(vector::dos_services, r).eax);
}

uint16_t dos_get_current_dir(uint8_t drive, char* path64) {
  // A null buffer is refused here with error 1, before DOS could write the path at offset 0 of the
  // data segment.
  if (path64 == nullptr) return dos_error::invalid_function;
  Registers r = registers_with(0x4700);
  r.edx = drive;
  r.esi = near_offset(path64);
  return dos_result(interrupt(vector::dos_services, r));
}

uint16_t dos_allocate(uint16_t paragraphs, uint16_t& segment, uint16_t& largest_available) {
  Registers r = registers_with(0x4800);
  r.ebx = paragraphs;
  r = interrupt(vector::dos_services, r);
  if (const uint16_t error = dos_result(r); error != dos_error::none) {
    // On failure BX holds the largest free block in paragraphs, and segment keeps the caller's
    // value.
    largest_available = word(r.ebx);
    return error;
  }
  segment = word(r.eax);
  largest_available = paragraphs;
  return dos_error::none;
}

uint16_t dos_free(uint16_t segment) {
  Registers r = registers_with(0x4900);
  r.es = segment;
  return dos_result(interrupt(vector::dos_services, r));
}

FarPtr dos_get_vector(uint8_t interrupt_number) {
  // For interrupt 33h AX becomes 3533h; the handler's address comes back in ES:BX.
  const Registers r = dos_call(make_word(0x35, interrupt_number));
  return FarPtr{r.es, word(r.ebx)};
}

DosDate dos_get_date() {
  const Registers r = dos_call(0x2A00);
  return DosDate{word(r.ecx), high_byte(r.edx), low_byte(r.edx), low_byte(r.eax)};
}

DosTime dos_get_time() {
  const Registers r = dos_call(0x2C00);
  return DosTime{high_byte(r.ecx), low_byte(r.ecx), high_byte(r.edx), low_byte(r.edx)};
}

void dos_exit(uint8_t exit_code) {
  dos_call(make_word(0x4C, exit_code));
  __builtin_unreachable();
}

}  // namespace pc
