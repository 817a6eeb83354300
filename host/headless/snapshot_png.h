// Writing the display as a PNG: one pixel per pixel at the mode's own resolution, or each pixel
// as a block of pixels (the 4:3 picture with sharp pixels). The native file is a palette PNG of
// the frame's colours (a frame has at most 16), which every reader shows as the same RGB pixels;
// the page links its own write_png (host/web/canvas_png.cpp), which saves the canvas.
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/common/sharp_scale.h"
#include "pc/video/adapter.h"

namespace host {

struct PngShape {
  PixelBlock block;  // the PNG pixels one display pixel becomes
};

// A hash of what the frame shows: its size, its pixels' colour indices and its palette.
inline size_t picture_hash(const pc::Frame& frame) {
  const size_t pixels = std::min(static_cast<size_t>(frame.width) * frame.height, frame.index.size());
  const std::string_view indices(reinterpret_cast<const char*>(frame.index.data()), pixels);
  const std::string_view palette(reinterpret_cast<const char*>(frame.palette.data()), sizeof frame.palette);
  const std::hash<std::string_view> hash;
  return hash(indices) ^ (hash(palette) * 31) ^ (static_cast<size_t>(frame.width) << 16 | frame.height);
}

// The shape of the 4:3 picture with sharp pixels: `times` the smallest whole block.
inline PngShape sharp_4x3_shape(const pc::Frame& frame, int times) {
  const PixelBlock block = sharp_4x3_block(frame.width, frame.height);
  return PngShape{PixelBlock{block.w * times, block.h * times}};
}

// The PNG file's bytes (native only); false if it could not be encoded.
bool encode_png(const pc::Frame& frame, const PngShape& shape, std::vector<uint8_t>& bytes);

// Writes the PNG whole or not at all (never through a link). Returns false, with `error` naming
// the file and the reason, if it could not be written; an earlier file at `path` is then kept.
bool write_png(const pc::Frame& frame, const std::string& path, const PngShape& shape, std::string& error);

}  // namespace host
