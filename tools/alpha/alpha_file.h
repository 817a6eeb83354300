// Assembling of the alpha file "alpha.qav" from the glyph art.
#pragma once

#include <cstdint>
#include <vector>

namespace data_tools {

// The 7980 bytes of the alpha file: each glyph a four-plane 16 x 16 block whose four planes are
// equal (white), so that the large-letter printer can tint it by dropping planes.
std::vector<std::uint8_t> build_alpha_file();

}  // namespace data_tools
