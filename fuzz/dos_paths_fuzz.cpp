// Fuzz target: DOS path resolution on a small host tree made once (long names, names that differ
// in case only, a link out of the drive, a link into it). The first byte picks the current
// drive, the rest is the path a program passes. A path that resolves must name a directory
// inside its drive.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/support/fuzz_check.h"
#include "pc/kernel/dos.h"
#include "pc/kernel/drives.h"

namespace fs = std::filesystem;

namespace {

struct Tree {
  fs::path root;      // drive C:
  fs::path sub;       // drive D:, and where the program starts
  pc::Drives* drives = nullptr;
};

Tree& tree() {
  static Tree t = [] {
    Tree made;
    // In the current folder (fuzz.sh gives each target a scratch folder of its own and removes
    // it afterwards), since libFuzzer may end the process without running exit handlers.
    char pattern[] = "dos_paths_tree_XXXXXX";
    const char* dir = mkdtemp(pattern);
    FUZZ_REQUIRE(dir != nullptr);
    made.root = fs::canonical(dir);
    made.sub = made.root / "Sub Folder";
    for (const char* d : {"a folder 1", "a folder 2", "Sub Folder/inner", "Sub Folder/INNER.DIR", "GAMES", "games",
                          "Sub Folder/very long directory name"}) {
      fs::create_directories(made.root / d);
    }
    for (const char* f : {"SAMPLE.FLG", "a folder 1/X.PNG", "Sub Folder/inner/deep.file.name.txt", "LONGNAME.TEXT"}) {
      std::ofstream(made.root / f) << "x";
    }
    fs::create_directory_symlink("/", made.root / "escape");
    fs::create_directory_symlink("..", made.root / "Sub Folder" / "up");
    fs::create_directory_symlink(made.root / "GAMES", made.root / "Sub Folder" / "games link");
    pc::DosConfig config;
    config.drives = {{'C', made.root.string()}, {'D', made.sub.string()}};
    config.start_dir = (made.sub / "inner").string();
    made.drives = new pc::Drives(config);
    return made;
  }();
  return t;
}

// Whether `path`, with its links followed, lies in `root` or is `root`.
bool inside(const fs::path& path, const fs::path& root) {
  std::error_code ec;
  const fs::path real = fs::weakly_canonical(path, ec);
  const fs::path relative = (ec ? path : real).lexically_normal().lexically_relative(root);
  return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Tree& t = tree();
  constexpr int drive_c = 2;
  t.drives->select(drive_c + (data[0] & 1));
  const std::string path(reinterpret_cast<const char*>(data + 1), size - 1);   // zero-terminated by the string

  pc::ResolvedName resolved;
  if (t.drives->resolve(path.c_str(), resolved) != 0) return 0;
  const fs::path& root = resolved.dir.drive == drive_c ? t.root : t.sub;
  FUZZ_REQUIRE(resolved.dir.drive == drive_c || resolved.dir.drive == drive_c + 1);
  FUZZ_REQUIRE(inside(resolved.dir.host_dir, root));
  for (const pc::DirEntry& entry : resolved.dir.entries) FUZZ_REQUIRE(inside(entry.host_path, root));
  return 0;
}
