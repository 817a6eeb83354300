// Opening and creating the host file behind a resolved DOS name, with DOS's rules: what may be
// opened, read-only files, directories, and the name a new file gets on the host.
#pragma once
#include <cstdint>
#include <filesystem>

#include "services/dos.h"
#include "pc/kernel/drives.h"

namespace pc {

// Opens the existing file `name` for `access`; on success `fd` is a host descriptor and
// `host_path` the host file's path.
uint16_t open_host_file(const ResolvedName& name, DosAccess access, int& fd, std::filesystem::path& host_path);

// Creates the file `name` for reading and writing; the read-only bit of `attributes` is given to
// the file. A new file's host name is the name as the program wrote it, cut to 8.3; a directory
// nobody may write (no write permission bit, or the host refuses) takes no new file. An existing
// file is opened as it is, with `existed` set: the caller empties it (see OpenFiles), so that its
// earlier contents stay until the new ones land.
uint16_t create_host_file(const ResolvedName& name, uint8_t attributes, int& fd, std::filesystem::path& host_path,
                          bool& existed);

}  // namespace pc
