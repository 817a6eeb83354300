// A host directory as DOS shows it: its entries with their 8.3 names (in the order of the host
// names, "." and ".." first in a subdirectory), and an entry's attributes, size and time.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "pc/kernel/file_times.h"
#include "pc/kernel/short_names.h"

namespace pc {

struct DirEntry {
  dos_names::StoredName name{};
  std::string host_name;            // the name on the host ("." and ".." for those entries)
  std::filesystem::path host_path;  // what to open: the entry, or the target of a link
  bool directory = false;
  bool hidden = false;              // the host name begins with a dot
};

struct EntryDetails {
  uint8_t attributes = 0;
  uint32_t size = 0;                // bytes, at most 4 GiB - 1
  DosStamp stamp;
};

// The DOS names given so far in each host directory listed, for the life of the machine: a
// short name keeps meaning the host entry it was first given to.
using NameBook = std::map<std::filesystem::path, dos_names::GivenNames>;

// The entries of `host_dir`, a directory inside the drive whose host directory is `drive_root`
// (both canonical). Only directories and regular files are shown; a link is shown only when
// its target lies inside the drive. Entries keep the names `book` has for them; new ones get
// names never given in the directory before, and `book` keeps them. Nothing when the directory
// cannot be read.
std::optional<std::vector<DirEntry>> list_directory(const std::filesystem::path& host_dir,
                                                    const std::filesystem::path& drive_root, bool is_root,
                                                    NameBook& book);

// The subdirectory `host_name` of `host_dir` as list_directory would show it (what to open: the
// directory, or the target of a link), found without listing `host_dir`: nothing when it is not
// there, is not a directory, or is a link whose target lies outside the drive.
std::optional<std::filesystem::path> visible_subdirectory(const std::filesystem::path& host_dir,
                                                          const std::string& host_name,
                                                          const std::filesystem::path& drive_root);

// Attributes as DOS reports them: 10h for a directory, 20h (archive) for a file, with 01h when
// nobody may write the file (no write permission bit, or the host refuses writing) and 02h for
// a hidden entry. "." and ".." are 10h.
EntryDetails entry_details(const DirEntry& entry);

// Whether nobody may write the host file or directory at `path`: it has no write permission bit
// at all, or the host refuses writing. The bits count even as root, whom the host never refuses.
bool nobody_may_write(const std::filesystem::path& path);

// The entry with this name ("." and ".." are never found this way).
const DirEntry* find_entry(const std::vector<DirEntry>& entries, const dos_names::StoredName& name);

// Whether the canonical `path` is `root` or lies below it.
bool path_inside(const std::filesystem::path& path, const std::filesystem::path& root);

}  // namespace pc
