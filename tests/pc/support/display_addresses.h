// Where the adapter's memory windows begin in the PC's address space, as the video tests write
// to them.
#pragma once
#include <cstdint>

#include "services/constants.h"

namespace pc::test {

constexpr uint32_t ega_base = uint32_t{segment::ega_memory} << 4;
constexpr uint32_t mono_base = 0xB0000;
constexpr uint32_t colour_base = uint32_t{segment::cga_memory} << 4;

}  // namespace pc::test
