// Drawing frames into the page's canvas through the 2D context. Module.canvas holds the picture at
// its own resolution; the page shows it (Module.onFrameShown), on Module.pointerCanvas if it has one.
#include "host/web/canvas.h"

#include <emscripten.h>

#include <cstdint>
#include <vector>

// clang-format off
EM_JS(void, web_canvas_put, (const uint8_t* rgba, int width, int height), {
  const canvas = Module.canvas;
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
    if (Module.onCanvasResized) Module.onCanvasResized(width, height);
  }
  const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
  canvas.getContext("2d").putImageData(new ImageData(pixels, width, height), 0, 0);
  if (Module.onFrameShown) Module.onFrameShown();
});

EM_JS(void, web_canvas_hide_pointer, (int hide), {
  (Module.pointerCanvas || Module.canvas).style.cursor = hide ? "none" : "";
});
// clang-format on

namespace host::web {

void show_frame(const pc::Frame& frame) {
  static std::vector<uint8_t> rgba;
  const int width = frame.width;
  const int height = frame.height;
  rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  size_t i = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint32_t rgb = frame.rgb_at(x, y);
      rgba[i++] = static_cast<uint8_t>(rgb >> 16);
      rgba[i++] = static_cast<uint8_t>(rgb >> 8);
      rgba[i++] = static_cast<uint8_t>(rgb);
      rgba[i++] = 0xFF;
    }
  }
  web_canvas_put(rgba.data(), width, height);
}

void hide_pointer_over_canvas(bool hide) { web_canvas_hide_pointer(hide ? 1 : 0); }

}  // namespace host::web
