// The I/O port bus as a program sees it: byte reads and writes, and the word write that sends
// the low byte to a port and the high byte to the next one (index/data register pairs).
#pragma once
#include <cstdint>

namespace pc {

uint8_t inp(uint16_t port);
void outp(uint16_t port, uint8_t value);
void outpw(uint16_t port, uint16_t value);

}  // namespace pc
