// The native snapshot writer: one thread takes the snapshots in order, encodes each picture (or
// takes the bytes of an equal picture it encoded before: a run's screens come back again and
// again) and lands its files whole, syncing them to the disk while the machine runs on.
#include "host/headless/snapshot_writer.h"

#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <string_view>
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

size_t picture_hash(const pc::Frame& frame) {
  const size_t pixels = std::min(static_cast<size_t>(frame.width) * frame.height, frame.index.size());
  const std::string_view indices(reinterpret_cast<const char*>(frame.index.data()), pixels);
  const std::string_view palette(reinterpret_cast<const char*>(frame.palette.data()), sizeof frame.palette);
  return std::hash<std::string_view>{}(indices) ^ (std::hash<std::string_view>{}(palette) * 31);
}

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

}  // namespace

struct SnapshotWriter::Work {
  std::mutex mutex;
  std::condition_variable has_snapshot;
  std::condition_variable all_written;
  std::deque<std::pair<size_t, Snapshot>> queue;
  bool writing = false;   // the thread holds a snapshot it took off the queue
  bool stopping = false;
  size_t started = 0;
  std::vector<Failure> failures;
  std::thread thread;
  EncodedPictures encoded;  // used by one snapshot at a time

  // Writes one snapshot's files; "" or why they were not written.
  std::string write_files(const Snapshot& snapshot) {
    const std::vector<uint8_t>* bytes = nullptr;
    if (!encoded.encode(snapshot, bytes)) return snapshot.png_path + ": the PNG could not be encoded";
    std::string error;
    if (!files::write_whole_file(snapshot.png_path, *bytes, error)) return error;
    if (!snapshot.text_path.empty() && !files::write_whole_file(snapshot.text_path, snapshot.text, error)) return error;
    return "";
  }

  void record(size_t number, std::string error) {
    if (!error.empty()) failures.push_back(Failure{number, std::move(error)});
  }

  void run() {
    std::unique_lock lock(mutex);
    for (;;) {
      has_snapshot.wait(lock, [this] { return stopping || !queue.empty(); });
      if (queue.empty()) return;
      std::pair<size_t, Snapshot> next = std::move(queue.front());
      queue.pop_front();
      writing = true;
      lock.unlock();
      std::string error = write_files(next.second);
      lock.lock();
      writing = false;
      record(next.first, std::move(error));
      if (queue.empty()) all_written.notify_all();
    }
  }
};

SnapshotWriter::SnapshotWriter() : work_(std::make_unique<Work>()) {}

SnapshotWriter::~SnapshotWriter() {
  if (!work_->thread.joinable()) return;
  {
    std::lock_guard lock(work_->mutex);
    work_->stopping = true;
  }
  work_->has_snapshot.notify_one();
  work_->thread.join();
}

size_t SnapshotWriter::write(Snapshot snapshot) {
  Work& work = *work_;
  std::unique_lock lock(work.mutex);
  const size_t number = work.started++;
  if (!work.thread.joinable()) {
    try {
      work.thread = std::thread([&work] { work.run(); });
    } catch (const std::system_error&) {
      // No thread to be had: the snapshot is written now.
      work.record(number, work.write_files(snapshot));
      return number;
    }
  }
  work.queue.emplace_back(number, std::move(snapshot));
  lock.unlock();
  work.has_snapshot.notify_one();
  return number;
}

std::vector<SnapshotWriter::Failure> SnapshotWriter::wait() {
  Work& work = *work_;
  std::unique_lock lock(work.mutex);
  work.all_written.wait(lock, [&work] { return work.queue.empty() && !work.writing; });
  return std::exchange(work.failures, {});
}

}  // namespace host
