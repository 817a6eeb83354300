// Find first and find next over listed directories, with DOS's attribute rules.
#include "pc/kernel/searches.h"

#include <algorithm>
#include <cstring>

namespace pc {

namespace {

// Layout of FindData::reserved.
constexpr size_t drive_at = 0;       // drive + 1
constexpr size_t pattern_at = 1;     // 11 bytes, the stored pattern
constexpr size_t mask_at = 12;
constexpr size_t index_at = 13;      // 16-bit: the entry to look at next
constexpr size_t directory_at = 15;  // 32-bit: which directory
constexpr size_t mark_at = 20;
constexpr uint8_t search_mark = 0xA5;
constexpr size_t max_entries = 0xFFFF;

constexpr uint8_t special_attributes = dos_attr::hidden | dos_attr::system | dos_attr::directory;

// Hides an entry if it has even one special bit that the mask lacks: a hidden directory needs both
// the hidden and the directory bit in the mask. Bits outside special_attributes have no effect.
bool wanted(const DirEntry& entry, const dos_names::StoredName& pattern, uint8_t mask) {
  uint8_t attributes = entry.directory ? dos_attr::directory : 0;
  if (entry.hidden) attributes |= dos_attr::hidden;
  return (attributes & special_attributes & ~mask) == 0 && dos_names::matches(pattern, entry.name);
}

// Looks for the next wanted entry from the index kept in the record, and fills the record.
uint16_t search_from(const std::vector<DirEntry>& entries, FindData& found) {
  dos_names::StoredName pattern{};
  std::memcpy(pattern.data(), found.reserved + pattern_at, pattern.size());
  const uint8_t mask = found.reserved[mask_at];
  size_t index = static_cast<size_t>(found.reserved[index_at] | (found.reserved[index_at + 1] << 8));
  // A DOS directory holds at most 65535 entries; the rest stay out of reach of a search.
  const size_t limit = std::min<size_t>(entries.size(), max_entries);
  for (; index < limit; ++index) {
    const DirEntry& entry = entries[index];
    if (!wanted(entry, pattern, mask)) continue;
    const EntryDetails details = entry_details(entry);
    // The limit keeps this at 65535 or less, so it fits the record's two bytes. Storing the
    // following index makes the next call go on after this entry.
    const size_t next = index + 1;
    found.reserved[index_at] = static_cast<uint8_t>(next);
    found.reserved[index_at + 1] = static_cast<uint8_t>(next >> 8);
    found.attributes = details.attributes;
    found.time = details.stamp.time;
    found.date = details.stamp.date;
    found.size = details.size;
    const std::string name = dos_names::display_name(entry.name);
    // Clearing the whole field first leaves no tail of a longer earlier name, and copying one byte
    // less than its size keeps a terminating zero.
    std::memset(found.name, 0, sizeof found.name);
    std::memcpy(found.name, name.data(), std::min(name.size(), sizeof found.name - 1));
    return dos_error::none;
  }
  // Without the mark, a further find next on this record ends at once instead of searching again.
  found.reserved[mark_at] = 0;
  return dos_error::no_more_files;
}

}  // namespace

// Returns the directory's place in directories_, adding it when it is new. Entries are never
// removed or moved, so a number kept in a program's record goes on meaning the same directory.
uint32_t Searches::directory_id(const ResolvedDir& dir) {
  const bool is_root = dir.dos_path.empty();
  for (size_t i = 0; i < directories_.size(); ++i) {
    const Directory& known = directories_[i];
    if (known.drive == dir.drive && known.is_root == is_root && known.host_dir == dir.host_dir) {
      return static_cast<uint32_t>(i);
    }
  }
  directories_.push_back(Directory{dir.drive, dir.host_dir, is_root});
  return static_cast<uint32_t>(directories_.size() - 1);
}

void Searches::remember(uint32_t directory, std::vector<DirEntry> entries) {
  // A directory has at most one listing. The old one goes first, so a new search sees fresh
  // entries, and the count below is right.
  listings_.erase(std::remove_if(listings_.begin(), listings_.end(),
                                 [directory](const Listing& l) { return l.directory == directory; }),
                  listings_.end());
  // With eight listings kept, the oldest makes room. The new one goes last, and callers rely on
  // finding it at back().
  if (listings_.size() == cached_listings) listings_.pop_front();
  listings_.push_back(Listing{directory, std::move(entries)});
}

// The pointer returned is good only until the next call of remember(), which may drop the listing
// it points into.
const std::vector<DirEntry>* Searches::listing(const Drives& drives, uint32_t directory) {
  for (const Listing& l : listings_) {
    if (l.directory == directory) return &l.entries;
  }
  // Fallen out of the cache: list the directory again.
  const Directory& dir = directories_[directory];
  std::optional<std::vector<DirEntry>> entries = drives.list(dir.drive, dir.host_dir, dir.is_root);
  if (!entries) return nullptr;
  remember(directory, std::move(*entries));
  return &listings_.back().entries;
}

void Searches::show_first_look(const std::filesystem::path& dir, std::vector<std::string> host_names) {
  first_look_ = FirstLook{dir, std::move(host_names)};
}

void Searches::apply_first_look(const ResolvedDir& dir, const dos_names::StoredName& pattern,
                                std::vector<DirEntry>& entries) {
  // parse_name has already turned each `*` into `?` characters, so looking for `?` finds both
  // wildcards. A search for a plain name leaves the first look waiting.
  if (!first_look_ || std::find(pattern.begin(), pattern.end(), '?') == pattern.end()) return;
  std::error_code error;
  // Compares the folders themselves and not the path text, so two spellings of one folder agree.
  // An error counts as a different folder.
  if (!std::filesystem::equivalent(dir.host_dir, first_look_->dir, error)) return;
  const std::vector<std::string>& shown = first_look_->host_names;
  std::erase_if(entries, [&shown](const DirEntry& entry) {
    return !entry.directory && std::find(shown.begin(), shown.end(), entry.host_name) == shown.end();
  });
  // Used up by this one search; the next find first sees the folder whole.
  first_look_.reset();
}

uint16_t Searches::first(const Drives& drives, const char* pattern_text, uint8_t attributes, FindData& found) {
  // Cleared before anything can fail, so a find next after a failed find first does not continue
  // an older search left in the record.
  found.reserved[mark_at] = 0;
  ResolvedName name;
  if (const uint16_t error = drives.resolve(pattern_text, name); error != dos_error::none) return error;
  if (name.last_component.empty()) return dos_error::file_not_found;
  const std::optional<dos_names::StoredName> pattern = dos_names::parse_name(name.last_component, true);
  if (!pattern) return dos_error::file_not_found;
  // Only the volume bit alone ends here. Together with other bits it is ignored, and the search
  // goes on as usual.
  if (attributes == dos_attr::volume) return dos_error::no_more_files;

  const uint32_t directory = directory_id(name.dir);
  found.reserved[drive_at] = static_cast<uint8_t>(name.dir.drive + 1);
  std::memcpy(found.reserved + pattern_at, pattern->data(), pattern->size());
  found.reserved[mask_at] = attributes;
  found.reserved[index_at] = 0;
  found.reserved[index_at + 1] = 0;
  // Stored low byte first, which next() undoes: directory 258 (0x102) becomes the bytes 2, 1, 0,
  // 0.
  for (size_t i = 0; i < 4; ++i) found.reserved[directory_at + i] = static_cast<uint8_t>(directory >> (8 * i));
  found.reserved[mark_at] = search_mark;
  // Must come before remember(), so that the find next calls served from the kept listing see the
  // same reduced set.
  apply_first_look(name.dir, *pattern, name.dir.entries);
  remember(directory, std::move(name.dir.entries));
  return search_from(listings_.back().entries, found);
}

uint16_t Searches::next(const Drives& drives, FindData& found) {
  // The record is the program's memory and may hold anything. The mark, the directory number and
  // the drive must all agree before the number is used as an index.
  if (found.reserved[mark_at] != search_mark) return dos_error::no_more_files;
  uint32_t directory = 0;
  for (size_t i = 0; i < 4; ++i) directory |= static_cast<uint32_t>(found.reserved[directory_at + i]) << (8 * i);
  if (directory >= directories_.size() || directories_[directory].drive + 1 != found.reserved[drive_at]) {
    return dos_error::no_more_files;
  }
  const std::vector<DirEntry>* entries = listing(drives, directory);
  if (entries == nullptr) return dos_error::no_more_files;
  return search_from(*entries, found);
}

}  // namespace pc
