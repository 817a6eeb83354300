// Word access to far memory, little-endian, on top of the byte access of whichever build this
// is (the machine's memory, or a real PC's through real_dos/far.cpp).
#include "services/far.h"

namespace pc {

uint16_t peekw(FarPtr p) {
  return static_cast<uint16_t>(peekb(p) | (peekb(far_offset(p, 1)) << 8));
}

void pokew(FarPtr p, uint16_t value) {
  pokeb(p, static_cast<uint8_t>(value));
  pokeb(far_offset(p, 1), static_cast<uint8_t>(value >> 8));
}

}  // namespace pc
