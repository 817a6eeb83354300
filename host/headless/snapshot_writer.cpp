// The native snapshot writer: threads of its own take the snapshots, encode each picture (or take
// the bytes of an equal picture encoded before: a run's screens come back again and again) and
// land its files whole, syncing them to the disk while the machine runs on.
#include "host/headless/snapshot_writer.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <span>
#include <system_error>
#include <thread>
#include <utility>

#include "files/atomic_file.h"

namespace host {

namespace {

constexpr size_t remembered_pictures = 32;

// What a snapshot's PNG is made of: its size, colour indices, palette and blocks.
bool same_picture(const pc::Frame& a, const PngShape& a_shape, const pc::Frame& b, const PngShape& b_shape) {
  if (a.width != b.width || a.height != b.height || a.palette != b.palette) return false;
  if (a_shape.block.w != b_shape.block.w || a_shape.block.h != b_shape.block.h) return false;
  const size_t pixels = static_cast<size_t>(a.width) * a.height;
  return pixels <= a.index.size() && std::memcmp(a.index.data(), b.index.data(), pixels) == 0;
}

}  // namespace

// The last pictures encoded and their PNG bytes.
class EncodedPictures {
 public:
  // The PNG of the snapshot's picture; false if it could not be encoded.
  bool encode(const SnapshotWriter::Snapshot& snapshot, const std::vector<uint8_t>*& bytes) {
    const size_t hash = picture_hash(*snapshot.frame);
    for (const Entry& entry : entries_) {
      if (entry.hash == hash && same_picture(*entry.frame, entry.shape, *snapshot.frame, snapshot.shape)) {
        bytes = &entry.bytes;
        return true;
      }
    }
    Entry entry{hash, std::make_unique<pc::Frame>(*snapshot.frame), snapshot.shape, {}};
    if (!encode_png(*snapshot.frame, snapshot.shape, entry.bytes)) return false;
    if (entries_.size() < remembered_pictures) {
      entries_.push_back(std::move(entry));
      bytes = &entries_.back().bytes;
    } else {
      entries_[next_replaced_] = std::move(entry);
      bytes = &entries_[next_replaced_].bytes;
      next_replaced_ = (next_replaced_ + 1) % remembered_pictures;
    }
    return true;
  }

 private:
  struct Entry {
    size_t hash;
    std::unique_ptr<pc::Frame> frame;
    PngShape shape;
    std::vector<uint8_t> bytes;
  };
  std::vector<Entry> entries_;
  size_t next_replaced_ = 0;
};

// Snapshots go to a few lanes, each a thread of its own, so that the disk can take the syncs of
// several files at once; all of one file's snapshots go down the same lane, in order.
constexpr size_t writing_lanes = 4;
// The most snapshots a lane writes together (each holds up to two files open).
constexpr size_t batch_snapshots = 16;
// The most frames of written snapshots kept for the next ones.
constexpr size_t spare_frames = 8;

struct SnapshotWriter::Work {
  struct Lane {
    std::deque<std::pair<size_t, Snapshot>> queue;
    bool writing = false;  // its thread holds a snapshot it took off the queue
    std::condition_variable has_snapshot;
    std::thread thread;
  };

  std::mutex mutex;
  std::condition_variable all_written;
  std::array<Lane, writing_lanes> lanes;
  bool stopping = false;
  size_t started = 0;
  std::vector<Failure> failures;
  std::vector<std::unique_ptr<pc::Frame>> spare;

  // Keeps the frame of a snapshot written for a later one (the mutex held).
  void keep_frame(Snapshot& snapshot) {
    if (snapshot.frame && spare.size() < spare_frames) spare.push_back(std::move(snapshot.frame));
  }

  std::mutex encoding;
  EncodedPictures encoded;

  // The PNG bytes of a snapshot's picture, into `bytes`; "" or why it could not be encoded.
  std::string encode(const Snapshot& snapshot, std::vector<uint8_t>& bytes) {
    std::lock_guard lock(encoding);
    const std::vector<uint8_t>* encoded_bytes = nullptr;
    if (!encoded.encode(snapshot, encoded_bytes)) return snapshot.png_path + ": the PNG could not be encoded";
    bytes = *encoded_bytes;
    return "";
  }

  // Writes the files of a batch of snapshots, each whole or not at all: all of them beside their
  // places first, their writing to the disk started together, then each synced and renamed in
  // order, a text only once its PNG landed. For each snapshot "" or why it was not written.
  std::vector<std::string> write_files(std::span<const Snapshot* const> batch) {
    struct Files {
      std::vector<uint8_t> png_bytes;
      std::unique_ptr<files::AtomicFile> png;
      std::unique_ptr<files::AtomicFile> text;
    };
    std::vector<std::string> errors(batch.size());
    std::vector<Files> written(batch.size());
    for (size_t i = 0; i < batch.size(); ++i) {
      const Snapshot& snapshot = *batch[i];
      Files& out = written[i];
      errors[i] = encode(snapshot, out.png_bytes);
      if (!errors[i].empty()) continue;
      out.png = std::make_unique<files::AtomicFile>(snapshot.png_path);
      if (!out.png->write(out.png_bytes)) continue;
      if (snapshot.text_path.empty()) continue;
      out.text = std::make_unique<files::AtomicFile>(snapshot.text_path);
      out.text->write(std::span(reinterpret_cast<const uint8_t*>(snapshot.text.data()), snapshot.text.size()));
    }
    for (Files& out : written) {
      if (out.png) out.png->start_writeback();
      if (out.text) out.text->start_writeback();
    }
    for (size_t i = 0; i < batch.size(); ++i) {
      Files& out = written[i];
      if (!out.png) continue;
      if (!out.png->commit()) {
        errors[i] = out.png->error();
        continue;  // its text, unlanded, is removed with it
      }
      if (out.text && !out.text->commit()) errors[i] = out.text->error();
    }
    return errors;
  }

  void record(size_t number, std::string error) {
    if (!error.empty()) failures.push_back(Failure{number, std::move(error)});
  }

  bool all_idle() const {
    return std::all_of(lanes.begin(), lanes.end(), [](const Lane& lane) { return lane.queue.empty() && !lane.writing; });
  }

  void run(Lane& lane) {
    std::unique_lock lock(mutex);
    for (;;) {
      lane.has_snapshot.wait(lock, [this, &lane] { return stopping || !lane.queue.empty(); });
      if (lane.queue.empty()) return;
      // Everything the lane holds by now, up to a batch, is written together.
      std::vector<std::pair<size_t, Snapshot>> batch;
      while (!lane.queue.empty() && batch.size() < batch_snapshots) {
        batch.push_back(std::move(lane.queue.front()));
        lane.queue.pop_front();
      }
      lane.writing = true;
      lock.unlock();
      std::vector<const Snapshot*> snapshots;
      for (const auto& [number, snapshot] : batch) snapshots.push_back(&snapshot);
      std::vector<std::string> errors = write_files(snapshots);
      lock.lock();
      lane.writing = false;
      for (size_t i = 0; i < batch.size(); ++i) {
        record(batch[i].first, std::move(errors[i]));
        keep_frame(batch[i].second);
      }
      if (all_idle()) all_written.notify_all();
    }
  }
};

SnapshotWriter::SnapshotWriter() : work_(std::make_unique<Work>()) {}

SnapshotWriter::~SnapshotWriter() {
  {
    std::lock_guard lock(work_->mutex);
    work_->stopping = true;
  }
  for (Work::Lane& lane : work_->lanes) {
    if (!lane.thread.joinable()) continue;
    lane.has_snapshot.notify_one();
    lane.thread.join();
  }
}

std::unique_ptr<pc::Frame> SnapshotWriter::frame() {
  std::lock_guard lock(work_->mutex);
  if (work_->spare.empty()) return std::make_unique<pc::Frame>();
  std::unique_ptr<pc::Frame> frame = std::move(work_->spare.back());
  work_->spare.pop_back();
  return frame;
}

size_t SnapshotWriter::write(Snapshot snapshot) {
  Work& work = *work_;
  std::unique_lock lock(work.mutex);
  const size_t number = work.started++;
  Work::Lane& lane = work.lanes[std::hash<std::string>{}(snapshot.png_path) % writing_lanes];
  if (!lane.thread.joinable()) {
    try {
      lane.thread = std::thread([&work, &lane] { work.run(lane); });
    } catch (const std::system_error&) {
      // No thread to be had: the snapshot is written now, after what its lane holds.
      work.all_written.wait(lock, [&lane] { return lane.queue.empty() && !lane.writing; });
      const Snapshot* const alone[] = {&snapshot};
      work.record(number, std::move(work.write_files(alone).front()));
      work.keep_frame(snapshot);
      return number;
    }
  }
  lane.queue.emplace_back(number, std::move(snapshot));
  lock.unlock();
  lane.has_snapshot.notify_one();
  return number;
}

std::vector<SnapshotWriter::Failure> SnapshotWriter::wait() {
  Work& work = *work_;
  std::unique_lock lock(work.mutex);
  work.all_written.wait(lock, [&work] { return work.all_idle(); });
  std::vector<Failure> failures = std::exchange(work.failures, {});
  std::sort(failures.begin(), failures.end(), [](const Failure& a, const Failure& b) { return a.number < b.number; });
  return failures;
}

}  // namespace host
