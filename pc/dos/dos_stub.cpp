// Placeholder DOS so that the machine links while the real one is written; every call fails.
#include "pc/dos/dos.h"

#include "pc/keyboard.h"

namespace pc {

// Stands in for the DOS services with the keyboard as its only working part: key calls reach the
// console, while file, search and memory calls return a fixed error. Drive calls give fixed
// answers that describe a machine sitting at the root of C.
struct Dos::State {
  Keyboard* keyboard;
};

Dos::Dos(const DosConfig&, Memory&, Keyboard& keyboard) : state_(std::make_unique<State>(State{&keyboard})) {}
Dos::~Dos() = default;
bool Dos::key_ready() { return state_->keyboard->console_ready(); }
uint8_t Dos::read_key() { return state_->keyboard->console_read(); }
uint16_t Dos::open(const char*, DosAccess, uint16_t&) { return dos_error::file_not_found; }
uint16_t Dos::create(const char*, uint8_t, uint16_t&) { return dos_error::access_denied; }
uint16_t Dos::close(uint16_t) { return dos_error::invalid_handle; }
uint16_t Dos::read(uint16_t, uint8_t*, uint16_t, uint16_t&) { return dos_error::invalid_handle; }
uint16_t Dos::write(uint16_t, const uint8_t*, uint16_t, uint16_t&) { return dos_error::invalid_handle; }
uint16_t Dos::seek(uint16_t, DosSeek, int32_t, uint32_t&) { return dos_error::invalid_handle; }
uint16_t Dos::find_first(const char*, uint8_t, FindData&) { return dos_error::no_more_files; }
uint16_t Dos::find_next(FindData&) { return dos_error::no_more_files; }
uint8_t Dos::current_drive() const { return 2; }
// The request is ignored; 3 is the count of letters A to C.
uint8_t Dos::select_drive(uint8_t) { return 3; }
// Paths carry no leading backslash, so an empty one means the root.
uint16_t Dos::current_dir(uint8_t, char* path64) { path64[0] = 0; return 0; }
// Zero tells a program that would retry with the largest free block that there is none.
uint16_t Dos::allocate(uint16_t, uint16_t&, uint16_t& largest) { largest = 0; return dos_error::insufficient_memory; }
uint16_t Dos::free(uint16_t) { return dos_error::invalid_block; }

}  // namespace pc
