// The machine's 8 x 8 font as data of the resident helper (tests/dosbox/helpers/resident.S).
#include <cstdint>

extern "C" const uint8_t test_font[256 * 8] = {
#include "data/font/cp437_8x8.inc"
};
