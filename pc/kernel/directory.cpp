// Listing host directories as DOS directories: which host entries show, their names and details.
#include "pc/kernel/directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <limits>
#include <system_error>

#include "services/dos.h"

namespace pc {

namespace fs = std::filesystem;

namespace {

struct HostEntry {
  std::string name;
  fs::path path;
  bool directory;
};

// What a host entry shows as, or nothing for entries DOS cannot see (devices, pipes, sockets,
// broken links and links that lead out of the drive).
// The entry's own type comes from the listing (or from the status the entry was made with), so
// only a link costs a look at the file system.
std::optional<HostEntry> visible_entry(const fs::directory_entry& entry, const fs::path& drive_root) {
  std::error_code ec;
  fs::path path = entry.path();
  const bool link = entry.is_symlink(ec);
  if (ec) return std::nullopt;
  bool directory = false;
  bool regular = false;
  if (link) {
    path = fs::canonical(entry.path(), ec);
    if (ec || !path_inside(path, drive_root)) return std::nullopt;
    const fs::file_status status = fs::status(path, ec);
    if (ec) return std::nullopt;
    directory = fs::is_directory(status);
    regular = fs::is_regular_file(status);
  } else {
    directory = entry.is_directory(ec);
    if (ec) return std::nullopt;
    regular = !directory && entry.is_regular_file(ec);
    if (ec) return std::nullopt;
  }
  if (directory) return HostEntry{entry.path().filename().string(), path, true};
  if (regular) return HostEntry{entry.path().filename().string(), path, false};
  return std::nullopt;
}

// nobody_may_write, given the file's status already read.
bool nobody_may_write_stat(const fs::path& path, const struct stat& info) {
  return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0;
}

}  // namespace

bool path_inside(const fs::path& path, const fs::path& root) {
  auto p = path.begin();
  for (auto r = root.begin(); r != root.end(); ++r, ++p) {
    if (r->empty()) continue;  // a trailing separator
    if (p == path.end() || *p != *r) return false;
  }
  return true;
}

std::optional<std::vector<DirEntry>> list_directory(const fs::path& host_dir, const fs::path& drive_root,
                                                    bool is_root, NameBook& book) {
  std::error_code ec;
  fs::directory_iterator it(host_dir, fs::directory_options::skip_permission_denied, ec);
  if (ec) return std::nullopt;
  std::vector<HostEntry> found;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    if (std::optional<HostEntry> entry = visible_entry(*it, drive_root)) found.push_back(std::move(*entry));
  }
  std::sort(found.begin(), found.end(), [](const HostEntry& a, const HostEntry& b) { return a.name < b.name; });

  std::vector<std::string> host_names;
  host_names.reserve(found.size());
  for (const HostEntry& entry : found) host_names.push_back(entry.name);
  const std::vector<dos_names::StoredName> names = dos_names::assign_names(host_names, book[host_dir]);

  std::vector<DirEntry> entries;
  entries.reserve(found.size() + 2);
  if (!is_root) {
    entries.push_back(DirEntry{dos_names::dot_name(), ".", host_dir, true, false});
    // A directory reached through a link to the drive's root is the root on the host: its host
    // parent lies outside the drive, so ".." stands for the root there.
    const fs::path parent = path_inside(host_dir.parent_path(), drive_root) ? host_dir.parent_path() : drive_root;
    entries.push_back(DirEntry{dos_names::dot_dot_name(), "..", parent, true, false});
  }
  for (size_t i = 0; i < found.size(); ++i) {
    const bool hidden = !found[i].name.empty() && found[i].name[0] == '.';
    entries.push_back(
        DirEntry{names[i], std::move(found[i].name), std::move(found[i].path), found[i].directory, hidden});
  }
  return entries;
}

std::optional<fs::path> visible_subdirectory(const fs::path& host_dir, const std::string& host_name,
                                             const fs::path& drive_root) {
  if (host_name.empty() || host_name == "." || host_name == ".." || host_name.find('/') != std::string::npos) {
    return std::nullopt;
  }
  std::error_code ec;
  const fs::directory_entry entry(host_dir / host_name, ec);
  if (ec) return std::nullopt;
  const std::optional<HostEntry> visible = visible_entry(entry, drive_root);
  if (!visible || !visible->directory) return std::nullopt;
  return visible->path;
}

EntryDetails entry_details(const DirEntry& entry) {
  EntryDetails details;
  details.attributes = entry.directory ? dos_attr::directory : dos_attr::archive;
  if (entry.hidden) details.attributes |= dos_attr::hidden;
  struct stat info {};
  if (::stat(entry.host_path.c_str(), &info) != 0) return details;
  details.stamp = dos_stamp_from_host(info.st_mtime);
  if (!entry.directory) {
    constexpr auto max_size = std::numeric_limits<uint32_t>::max();
    const auto host_size = static_cast<uint64_t>(std::max<off_t>(info.st_size, 0));
    details.size = static_cast<uint32_t>(std::min<uint64_t>(host_size, max_size));
    if (nobody_may_write_stat(entry.host_path, info)) details.attributes |= dos_attr::read_only;
  }
  return details;
}

bool nobody_may_write(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return true;
  return nobody_may_write_stat(path, info);
}

const DirEntry* find_entry(const std::vector<DirEntry>& entries, const dos_names::StoredName& name) {
  for (const DirEntry& entry : entries) {
    if (entry.name == name && entry.host_name != "." && entry.host_name != "..") return &entry;
  }
  return nullptr;
}

}  // namespace pc
