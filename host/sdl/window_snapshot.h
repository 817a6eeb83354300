// A script's snapshot in the window: the picture the window shows, read back and sampled at the
// display's own resolution (as the headless host's snapshots are), written as an RGB PNG whole or
// not at all.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/sdl/picture_layout.h"

namespace host::sdl {

// Writes `rgb` (0x00RRGGBB, `size` pixels, row by row) to `path` as a PNG. False, with `error`
// naming the path and the reason, when it could not be written.
bool write_window_snapshot(const std::string& path, Size size, const std::vector<uint32_t>& rgb, std::string& error);

}  // namespace host::sdl
