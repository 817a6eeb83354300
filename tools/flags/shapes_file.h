// Assembling of the shapes file "shapes.qav" from the flag designs and the other pictures.
#pragma once

#include <cstdint>
#include <vector>

namespace data_tools {

// The 25853 bytes of the shapes file. Throws std::logic_error if a picture's block does not fill
// its place in `shape_offsets` exactly.
std::vector<std::uint8_t> build_shapes_file();

}  // namespace data_tools
