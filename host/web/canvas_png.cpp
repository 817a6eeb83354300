// The headless host's snapshots in the browser: the frame is drawn into the page's canvas and the
// canvas is saved as a PNG in the page's file system, so a scripted run in the page shows exactly
// what it snaps, and a test can compare the canvas with the native snapshots. A snapshot with
// blocks of pixels (--pc-snap-scale) is the canvas drawn pixel for block into a canvas of its
// own; the PNG is always RGB (a canvas cannot write a palette PNG), with the same pixels. The
// page's snapshot writer writes each snapshot so, at once.
#include <emscripten.h>

#include <utility>

#include "files/atomic_file.h"
#include "host/headless/snapshot_png.h"
#include "host/headless/snapshot_writer.h"
#include "host/web/canvas.h"

// clang-format off
EM_JS(int, web_canvas_save_png, (const char* path, int block_w, int block_h), {
  let source = Module.canvas;
  if (block_w > 1 || block_h > 1) {
    const scaled = document.createElement("canvas");
    scaled.width = source.width * block_w;
    scaled.height = source.height * block_h;
    const context = scaled.getContext("2d");
    context.imageSmoothingEnabled = false;
    context.drawImage(source, 0, 0, scaled.width, scaled.height);
    source = scaled;
  }
  const url = source.toDataURL("image/png");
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

bool write_png(const pc::Frame& frame, const std::string& path, const PngShape& shape, std::string& error) {
  web::show_frame(frame);
  if (web_canvas_save_png(path.c_str(), shape.block.w, shape.block.h) != 0) return true;
  error = path + ": cannot be written in the page's file system";
  return false;
}

}  // namespace host

namespace host {

// In the page each snapshot is drawn into the canvas and saved at once, on the page's own thread.
struct SnapshotWriter::Work {
  size_t started = 0;
  std::vector<Failure> failures;
  std::unique_ptr<pc::Frame> spare;  // the last snapshot's frame
};

SnapshotWriter::SnapshotWriter() : work_(std::make_unique<Work>()) {}

SnapshotWriter::~SnapshotWriter() = default;

std::unique_ptr<pc::Frame> SnapshotWriter::frame() {
  return work_->spare ? std::move(work_->spare) : std::make_unique<pc::Frame>();
}

size_t SnapshotWriter::write(Snapshot snapshot) {
  const size_t number = work_->started++;
  std::string error;
  if (!write_png(*snapshot.frame, snapshot.png_path, snapshot.shape, error) ||
      (!snapshot.text_path.empty() && !files::write_whole_file(snapshot.text_path, snapshot.text, error))) {
    work_->failures.push_back(Failure{number, error});
  }
  work_->spare = std::move(snapshot.frame);
  return number;
}

std::vector<SnapshotWriter::Failure> SnapshotWriter::wait() { return std::exchange(work_->failures, {}); }

}  // namespace host
