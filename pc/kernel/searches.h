// Directory searches (find first, find next). The search's state lives in the program's record,
// as DOS keeps it in the disk transfer area: the drive, the pattern, the attribute mask, the
// place reached and which directory is searched. Several searches can go on at once.
#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "services/dos.h"
#include "pc/kernel/drives.h"

namespace pc {

class Searches {
 public:
  // Normal files always match; hidden, system and directory entries only when their bit is in
  // `attributes`; the volume label (asked for alone) never, since no drive has one.
  uint16_t first(const Drives& drives, const char* pattern, uint8_t attributes, FindData& found);
  uint16_t next(const Drives& drives, FindData& found);

  // The next search with a wildcard in host folder `dir` lists, of its files, only `host_names`;
  // its folders are listed all the same. Later searches see the folder whole.
  void show_first_look(const std::filesystem::path& dir, std::vector<std::string> host_names);

 private:
  struct Directory {
    int drive;
    std::filesystem::path host_dir;
    bool is_root;
  };
  struct Listing {
    uint32_t directory;
    std::vector<DirEntry> entries;
  };
  struct FirstLook {
    std::filesystem::path dir;
    std::vector<std::string> host_names;
  };
  static constexpr size_t cached_listings = 8;

  // Takes out the files the first look hides, when this listing is the first look.
  void apply_first_look(const ResolvedDir& dir, const dos_names::StoredName& pattern, std::vector<DirEntry>& entries);

  uint32_t directory_id(const ResolvedDir& dir);
  void remember(uint32_t directory, std::vector<DirEntry> entries);
  const std::vector<DirEntry>* listing(const Drives& drives, uint32_t directory);

  std::vector<Directory> directories_;  // every directory searched so far
  std::deque<Listing> listings_;        // the latest few, newest last
  std::optional<FirstLook> first_look_;
};

}  // namespace pc
