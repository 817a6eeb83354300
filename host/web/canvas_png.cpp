// The headless host's snapshots in the browser: the frame is drawn into the page's canvas and the
// canvas is saved as a PNG in the page's file system, so a scripted run in the page shows exactly
// what it snaps, and a test can compare the canvas with the native snapshots.
#include <emscripten.h>

#include "host/headless/png_writer.h"
#include "host/web/canvas.h"

// clang-format off
EM_JS(int, web_canvas_save_png, (const char* path), {
  const url = Module.canvas.toDataURL("image/png");
  const text = atob(url.substring(url.indexOf(",") + 1));
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  try {
    FS.writeFile(UTF8ToString(path), bytes);
  } catch (e) {
    return 0;
  }
  return 1;
});
// clang-format on

namespace host {

bool write_png(const pc::Frame& frame, const std::string& path) {
  web::show_frame(frame);
  return web_canvas_save_png(path.c_str()) != 0;
}

}  // namespace host
