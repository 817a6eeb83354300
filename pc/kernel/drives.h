// The drive letters: which exist, the host directory each is mapped onto, each drive's current
// directory, and the resolution of a DOS path to a host directory that stays inside its drive.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/kernel/directory.h"
#include "pc/kernel/short_names.h"

namespace pc {

struct DosConfig;

// A directory of a drive, listed.
struct ResolvedDir {
  int drive = 0;                                  // 0 = A
  std::vector<dos_names::StoredName> dos_path;    // the directories from the drive's root
  std::filesystem::path host_dir;
  std::vector<DirEntry> entries;
};

// A path split into the directory it names and its last component, as the program wrote it
// (empty when the path ends in a separator, ".", or "..").
struct ResolvedName {
  ResolvedDir dir;
  std::string last_component;
};

class Drives {
 public:
  static constexpr int letter_count = 26;
  static constexpr int default_last_drive = 5;   // A to E, the drive letters DOS sets up
  static constexpr int first_hard_disk = 2;      // C
  static constexpr size_t max_path_length = 127;

  explicit Drives(const DosConfig& config);

  // A and B always exist (floppy drives, empty unless mapped); other letters when mapped.
  bool exists(int drive) const;
  bool mapped(int drive) const;
  int current() const { return current_; }
  // Makes `drive` current if it exists.
  void select(int drive);
  // The number of drive letters (the last drive).
  int last_drive() const;
  // The current directory of a drive (0 = A) without drive or leading backslash; false when
  // the drive does not exist.
  bool current_dir(int drive, std::string& dos_path) const;

  // Resolves `path` (a program's zero-terminated text, at most 127 characters): the drive
  // prefix, the drive's current directory for a relative path, "." and ".." taken inside the
  // path (".." at the root stays there), each directory looked up by its DOS name. Returns 0
  // or path_not_found.
  uint16_t resolve(const char* path, ResolvedName& out) const;

  // Lists a directory found earlier (for a search that goes on).
  std::optional<std::vector<DirEntry>> list(int drive, const std::filesystem::path& host_dir, bool is_root) const;

 private:
  struct Drive {
    bool present = false;
    bool mapped = false;
    std::filesystem::path root;                   // canonical host directory
    // The current directory from the root, by host names (their DOS names come from names_).
    std::vector<std::string> current;
    std::vector<dos_names::StoredName> current_names;  // as they were at the start, if it goes
  };
  struct Step {
    dos_names::StoredName name;
    std::filesystem::path host;
  };
  void start_in(const std::filesystem::path& start_dir);
  // The way down from the root to the drive's current directory; false if it has gone.
  bool current_steps(const Drive& drive, std::vector<Step>& steps) const;
  // The subdirectory of `here` with this host name, or with this DOS name. A subdirectory that
  // already has its DOS name in names_ is looked at alone; `here` is listed (giving names to the
  // entries met for the first time) only when it has none yet.
  std::optional<Step> step_by_host_name(const Drive& drive, const std::filesystem::path& here, bool is_root,
                                        const std::string& host_name) const;
  std::optional<Step> step_by_dos_name(const Drive& drive, const std::filesystem::path& here, bool is_root,
                                       const dos_names::StoredName& name) const;

  std::array<Drive, letter_count> drives_{};
  // The names given in every directory listed so far. A look-up may list directories, so even
  // a const one adds the names of entries it meets for the first time.
  mutable NameBook names_;
  int current_ = first_hard_disk;
};

}  // namespace pc
