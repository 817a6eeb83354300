// The snapshot files of a headless run, written while the run goes on (the snapshots of one name
// in the order they were taken): each PNG (and, for a text screen, its text) lands whole or not
// at all, and waiting gives the snapshots that could not be written. The native writer encodes
// and lands them on threads of its own, so the machine does not stop for the disk, and encodes a
// picture it has already encoded only once; the page's writes each at once through its canvas
// (host/web).
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "host/headless/snapshot_png.h"
#include "pc/video/adapter.h"

namespace host {

class SnapshotWriter {
 public:
  SnapshotWriter();
  ~SnapshotWriter();  // waits for every snapshot started
  SnapshotWriter(const SnapshotWriter&) = delete;
  SnapshotWriter& operator=(const SnapshotWriter&) = delete;

  struct Snapshot {
    std::unique_ptr<pc::Frame> frame;
    PngShape shape;
    std::string png_path;
    std::string text_path;  // "" for none; written only once the PNG is
    std::string text;
  };
  // A frame to render a snapshot into: one of a snapshot already written, or a new one (a run
  // takes many snapshots, and fresh memory for each costs more than rendering it).
  std::unique_ptr<pc::Frame> frame();
  // Starts writing the snapshot; returns its number (0, 1, 2 ... in the order started).
  size_t write(Snapshot snapshot);

  struct Failure {
    size_t number = 0;
    std::string error;  // names the file and the reason
  };
  // Waits until every snapshot started is written; the ones that could not be, in their order,
  // each given once.
  std::vector<Failure> wait();

 private:
  struct Work;
  std::unique_ptr<Work> work_;
};

}  // namespace host
