// Writing the display as a PNG: one pixel per pixel, at the mode's own resolution.
#pragma once
#include <string>

#include "pc/video/adapter.h"

namespace host {

// Returns false if the file could not be written.
bool write_png(const pc::Frame& frame, const std::string& path);

}  // namespace host
