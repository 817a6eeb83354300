// Drive letters mapped onto host directories, current directories, and DOS path resolution.
#include "pc/kernel/drives.h"

#include <cstring>
#include <system_error>

#include "services/dos.h"
#include "pc/kernel/dos.h"

namespace pc {

namespace fs = std::filesystem;

namespace {

// Keeps the table of drive letters and turns DOS paths into listed host directories. The
// constructor fills the table and then chooses the starting drive and directory. From then on,
// paths are walked one component at a time, each becoming a Step that pairs a DOS name with the
// host directory to go on from. A current directory is stored as host names and walked again from
// the root when needed, so changes on the host are noticed. The walks share one name book, which
// ties a short name to one host entry.
constexpr int floppy_drives = 2;  // A and B
constexpr char host_root[] = "/";

bool is_separator(char c) { return c == '\\' || c == '/'; }

fs::path canonical_or_absolute(const std::string& host_path) {
  // Resolving links requires the path to exist. One that does not is only made absolute and tidied
  // as text, so it can still be compared with other paths. The error-code overloads keep a bad
  // setting from throwing.
  std::error_code ec;
  fs::path path = fs::canonical(host_path, ec);
  if (!ec) return path;
  path = fs::absolute(host_path, ec);
  return ec ? fs::path(host_path) : path.lexically_normal();
}

// The components of a path, split at both separators, empty ones dropped; `trailing` tells
// whether the text ends in a separator.
std::vector<std::string_view> split_path(std::string_view path, bool& trailing) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || is_separator(path[i])) {
      if (i > start) parts.push_back(path.substr(start, i - start));
      start = i + 1;
    }
  }
  trailing = !path.empty() && is_separator(path.back());
  return parts;
}

}  // namespace

Drives::Drives(const DosConfig& config) {
  // The floppy letters exist but have no host directory yet: they can be selected, while resolving
  // a path on them fails until a mapping names them.
  for (int d = 0; d < floppy_drives; ++d) drives_[static_cast<size_t>(d)].present = true;
  Drive& c = drives_[first_hard_disk];
  c.present = true;
  c.mapped = true;
  // Set before the mappings are read, so one that names C replaces it. If a letter is mapped
  // twice, the later mapping wins; anything but a letter is skipped.
  c.root = host_root;
  for (const DriveMapping& mapping : config.drives) {
    char letter = mapping.letter;
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - ('a' - 'A'));
    if (letter < 'A' || letter > 'Z') continue;
    Drive& drive = drives_[static_cast<size_t>(letter - 'A')];
    drive.present = true;
    drive.mapped = true;
    drive.root = canonical_or_absolute(mapping.host_path);
  }
  // This has to come last, because it compares the roots of all the drives and lists directories
  // through them.
  if (!config.start_dir.empty()) start_in(canonical_or_absolute(config.start_dir));
}

void Drives::start_in(const fs::path& start_dir) {
  // The drive whose host directory holds the start directory most closely.
  int best = -1;
  size_t best_depth = 0;
  for (int d = 0; d < letter_count; ++d) {
    const Drive& drive = drives_[static_cast<size_t>(d)];
    if (!drive.mapped || !path_inside(start_dir, drive.root)) continue;
    // Depth is the number of path components. With C at / (1) and D at /home/user (3), a start in
    // /home/user/games picks D.
    const auto depth = static_cast<size_t>(std::distance(drive.root.begin(), drive.root.end()));
    if (best < 0 || depth > best_depth) {
      best = d;
      best_depth = depth;
    }
  }
  // No drive holds the directory, so the current drive stays C, at its root.
  if (best < 0) return;
  current_ = best;
  Drive& drive = drives_[static_cast<size_t>(best)];
  // The way down from the root, each host name turned into the DOS name it shows as.
  fs::path host = drive.root;
  auto component = start_dir.begin();
  // Steps over the components that belong to the drive's root, leaving those below it.
  for (size_t i = 0; i < best_depth && component != start_dir.end(); ++i) ++component;
  for (; component != start_dir.end(); ++component) {
    if (component->empty()) continue;
    const std::optional<std::vector<DirEntry>> entries = list_directory(host, drive.root, drive.current.empty(), names_);
    if (!entries) return;
    const DirEntry* found = nullptr;
    for (const DirEntry& entry : *entries) {
      if (entry.directory && entry.host_name == component->string()) found = &entry;
    }
    // A component that is not shown ends the walk, and the drive stays in the deepest directory
    // reached.
    if (found == nullptr) return;
    // The two lists grow together, so they always have the same length and order.
    drive.current.push_back(found->host_name);
    drive.current_names.push_back(found->name);
    host = found->host_path;
  }
}

bool Drives::current_steps(const Drive& drive, std::vector<Step>& steps) const {
  steps.clear();
  fs::path host = drive.root;
  for (const std::string& host_name : drive.current) {
    const std::optional<Step> step = step_by_host_name(drive, host, steps.empty(), host_name);
    // On failure `steps` holds only part of the way; callers must discard it, as current_dir does,
    // or give up, as resolve does.
    if (!step) return false;
    steps.push_back(*step);
    host = step->host;
  }
  return true;
}

std::optional<Drives::Step> Drives::step_by_host_name(const Drive& drive, const fs::path& here, bool is_root,
                                                     const std::string& host_name) const {
  if (const auto book = names_.find(here); book != names_.end()) {
    if (const auto given = book->second.by_host_name.find(host_name); given != book->second.by_host_name.end()) {
      // The name is already known, so only this one directory is checked, not the whole parent
      // listed. If it has gone or no longer counts as visible, the answer is nothing.
      const std::optional<fs::path> host = visible_subdirectory(here, host_name, drive.root);
      if (!host) return std::nullopt;
      return Step{given->second, *host};
    }
  }
  // Listing also records names for the entries it meets, so a later look-up of this directory can
  // take the short route above.
  const std::optional<std::vector<DirEntry>> entries = list_directory(here, drive.root, is_root, names_);
  if (!entries) return std::nullopt;
  for (const DirEntry& entry : *entries) {
    if (entry.directory && entry.host_name == host_name) return Step{entry.name, entry.host_path};
  }
  return std::nullopt;
}

// A DOS name once given in a directory always means the same host name there, so a name the
// book has already given is that host entry or nothing.
std::optional<Drives::Step> Drives::step_by_dos_name(const Drive& drive, const fs::path& here, bool is_root,
                                                    const dos_names::StoredName& name) const {
  if (const auto book = names_.find(here); book != names_.end() && book->second.taken.count(name) != 0) {
    // The map is keyed by host name, so finding a DOS name means going through it; testing `taken`
    // first spares that for names never given.
    for (const auto& [host_name, given] : book->second.by_host_name) {
      if (given != name) continue;
      const std::optional<fs::path> host = visible_subdirectory(here, host_name, drive.root);
      if (!host) return std::nullopt;
      return Step{name, *host};
    }
  }
  const std::optional<std::vector<DirEntry>> listed = list_directory(here, drive.root, is_root, names_);
  if (!listed) return std::nullopt;
  const DirEntry* entry = find_entry(*listed, name);
  // The name may belong to a file, which cannot be a step on the way to a directory.
  if (entry == nullptr || !entry->directory) return std::nullopt;
  return Step{entry->name, entry->host_path};
}

bool Drives::exists(int drive) const {
  return drive >= 0 && drive < letter_count && drives_[static_cast<size_t>(drive)].present;
}

bool Drives::mapped(int drive) const { return exists(drive) && drives_[static_cast<size_t>(drive)].mapped; }

void Drives::select(int drive) {
  if (exists(drive)) current_ = drive;
}

int Drives::last_drive() const {
  int last = default_last_drive;
  for (int d = 0; d < letter_count; ++d) {
    // The count reaches up to the highest letter, gaps included: a mapped H (index 7) gives 8 even
    // if F and G do not exist. It never falls below 5.
    if (drives_[static_cast<size_t>(d)].present && d + 1 > last) last = d + 1;
  }
  return last;
}

bool Drives::current_dir(int drive, std::string& dos_path) const {
  if (!exists(drive)) return false;
  dos_path.clear();
  const Drive& mapping = drives_[static_cast<size_t>(drive)];
  std::vector<Step> steps;
  // An empty floppy drive has no steps to walk, so it succeeds with an empty path, just as a drive
  // at its root does.
  if (!current_steps(mapping, steps)) {
    // Removed on the host: DOS still names the directory it was in.
    steps.clear();
    for (const dos_names::StoredName& name : mapping.current_names) steps.push_back(Step{name, {}});
  }
  for (const Step& step : steps) {
    if (!dos_path.empty()) dos_path += '\\';
    dos_path += dos_names::display_name(step.name);
  }
  return true;
}

std::optional<std::vector<DirEntry>> Drives::list(int drive, const fs::path& host_dir, bool is_root) const {
  if (!mapped(drive)) return std::nullopt;
  return list_directory(host_dir, drives_[static_cast<size_t>(drive)].root, is_root, names_);
}

uint16_t Drives::resolve(const char* path_text, ResolvedName& out) const {
  if (path_text == nullptr) return dos_error::path_not_found;
  // Looks at no more than 128 characters, so text without a terminator is not followed further. A
  // length of 127 passes and 128 is refused.
  const size_t length = ::strnlen(path_text, max_path_length + 1);
  if (length > max_path_length) return dos_error::path_not_found;
  std::string_view path(path_text, length);

  int drive = current_;
  if (path.size() >= 2 && path[1] == ':') {
    const auto letter = static_cast<uint8_t>(dos_names::upper_case(static_cast<uint8_t>(path[0])));
    if (letter < 'A' || letter > 'Z') return dos_error::path_not_found;
    drive = letter - 'A';
    path.remove_prefix(2);
  }
  if (!mapped(drive)) return dos_error::path_not_found;
  const Drive& mapping = drives_[static_cast<size_t>(drive)];

  // Judged after the drive prefix is gone: D:SUB starts from the current directory of D, D:\SUB
  // from its root.
  const bool absolute = !path.empty() && is_separator(path.front());
  bool trailing = false;
  std::vector<std::string_view> parts = split_path(path, trailing);
  std::string_view last;
  if (!parts.empty() && !trailing) {
    last = parts.back();
    parts.pop_back();
    if (last == "." || last == "..") {
      parts.push_back(last);
      last = {};
    }
  }

  std::vector<Step> steps;
  if (!absolute && !current_steps(mapping, steps)) return dos_error::path_not_found;
  for (std::string_view part : parts) {
    if (part == ".") continue;
    if (part == "..") {
      // Removing the last step goes back along the way the program came, even if that step was a
      // link; at the root there is nothing to remove.
      if (!steps.empty()) steps.pop_back();
      continue;
    }
    std::optional<dos_names::StoredName> name = dos_names::parse_name(part, false);
    if (!name) return dos_error::path_not_found;
    const fs::path here = steps.empty() ? mapping.root : steps.back().host;
    const std::optional<Step> step = step_by_dos_name(mapping, here, steps.empty(), *name);
    if (!step) return dos_error::path_not_found;
    steps.push_back(*step);
  }

  fs::path host = steps.empty() ? mapping.root : steps.back().host;
  // The directory is listed even when no part was walked, since callers look up the last component
  // in these entries. Whether that component exists is not checked here, so a path to a file yet
  // to be created resolves too.
  std::optional<std::vector<DirEntry>> entries = list_directory(host, mapping.root, steps.empty(), names_);
  if (!entries) return dos_error::path_not_found;

  std::vector<dos_names::StoredName> dos_path;
  for (const Step& step : steps) dos_path.push_back(step.name);
  // `out` is filled only once everything has succeeded, so a failed call leaves it as it was.
  out.dir.drive = drive;
  out.dir.dos_path = std::move(dos_path);
  out.dir.host_dir = std::move(host);
  out.dir.entries = std::move(*entries);
  out.last_component = std::string(last);
  return dos_error::none;
}

}  // namespace pc
