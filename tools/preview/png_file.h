// Writing of RGB preview pictures as PNG files.
#pragma once

#include <filesystem>

#include "tools/imaging/grid.h"
#include "tools/imaging/palette.h"

namespace data_tools {

using RgbImage = Grid<Rgb>;

// Writes an 8-bit RGB PNG, whole or not at all. Returns false if the file cannot be written.
bool write_png(const std::filesystem::path& path, const RgbImage& image);

}  // namespace data_tools
