// Writing a file whole or not at all: the bytes go into a new file beside the destination, are
// flushed to the disk, and only then is that file renamed over the destination. A reader sees the
// earlier file or the new one, never a part; a run killed or a disk filled mid-write leaves the
// earlier file as it was. The destination is never written through a link: a symbolic link (or
// anything but a regular file) standing at the destination is refused. The new file's bytes are
// on the disk before its name is; the rename itself is left to the file system to make lasting
// (after a power cut the folder may still show the earlier file, whole), which spares every write
// a second sync.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace files {

// Why a destination may not be written, or "" when it may: it is absent, or a regular file that
// is not a link. Checked again just before the rename.
std::string refusal_to_replace(const std::filesystem::path& path);

// The streaming form, for writers that produce their output piecewise (libpng, cairo, stdio).
// The constructor creates the temporary file beside `path` (exclusively, not following links);
// write through stream(); commit() lands the file. A destructor without a successful commit()
// removes the temporary file, so an abandoned write leaves nothing behind.
class AtomicFile {
 public:
  explicit AtomicFile(std::filesystem::path path);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // True while the temporary file is open for writing.
  bool is_open() const { return stream_ != nullptr; }
  // The temporary file, opened "wb"; null when opening failed (see error()).
  std::FILE* stream() { return stream_; }
  // Writes `bytes` to the temporary file; false (with error()) when it could not.
  bool write(std::span<const std::uint8_t> bytes);
  // Flushes the temporary file and asks the system to start writing it to the disk, without
  // waiting: files started together before any of them is committed reach the disk in one go,
  // and each commit then finds its bytes on their way. A failure here is left to commit().
  void start_writeback();
  // Flushes and syncs the temporary file, refuses a link or non-regular file at the destination,
  // renames the temporary file over it. False (with error()) when any step
  // failed, a write to stream() included; the destination is then as it was before.
  bool commit();
  // Gives up the write: the temporary file is removed, the destination left as it was.
  void abandon();
  // What went wrong, naming the destination and the system's reason; "" while nothing has.
  const std::string& error() const { return error_; }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path temporary_;
  std::FILE* stream_ = nullptr;
  bool landed_ = false;
  std::string error_;
};

// The same steps for a writer that keeps a descriptor of its own, reading back what it wrote
// (the machine's DOS files): open_beside creates the temporary file beside `path`, for reading
// and writing, exclusively and not following links, with `mode` (less the umask); -1 with
// `error` when it cannot. land_beside syncs it, refuses a link or non-regular file at `path`,
// renames it over `path` and closes `fd`; on failure the temporary file is removed and `path`
// is as it was.
int open_beside(const std::filesystem::path& path, unsigned mode, std::filesystem::path& temporary, std::string& error);
bool land_beside(int fd, const std::filesystem::path& temporary, const std::filesystem::path& path, std::string& error);

// Writes `bytes` (or `text`) to `path` whole or not at all. False, with `error` naming the path
// and the reason, when the write failed or was refused; the earlier file is then untouched.
bool write_whole_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string& error);
bool write_whole_file(const std::filesystem::path& path, std::string_view text, std::string& error);

}  // namespace files
