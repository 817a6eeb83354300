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

  std::mutex encoding;
  EncodedPictures encoded;

  // Writes one snapshot's files; "" or why they were not written.
  std::string write_files(const Snapshot& snapshot) {
    std::vector<uint8_t> bytes;
    {
      std::lock_guard lock(encoding);
      const std::vector<uint8_t>* encoded_bytes = nullptr;
      if (!encoded.encode(snapshot, encoded_bytes)) return snapshot.png_path + ": the PNG could not be encoded";
      bytes = *encoded_bytes;
    }
    std::string error;
    if (!files::write_whole_file(snapshot.png_path, bytes, error)) return error;
    if (!snapshot.text_path.empty() && !files::write_whole_file(snapshot.text_path, snapshot.text, error)) return error;
    return "";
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
      std::pair<size_t, Snapshot> next = std::move(lane.queue.front());
      lane.queue.pop_front();
      lane.writing = true;
      lock.unlock();
      std::string error = write_files(next.second);
      lock.lock();
      lane.writing = false;
      record(next.first, std::move(error));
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
      work.record(number, work.write_files(snapshot));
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
