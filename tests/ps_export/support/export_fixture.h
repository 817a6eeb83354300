// What the ps-export tests share: a temporary folder of their own, running the ps-export
// command, reading PNG files back, and snapshots of the viewer's pages on the headless host.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/png_picture.h"

namespace ps_export_test {

namespace fs = std::filesystem;

const fs::path SourceDir = SUITE_SOURCE_DIR;
const fs::path SamplesDir = SourceDir / "viewer" / "samples";

// A fresh temporary folder, removed again with the object.
class TempFolder {
 public:
  explicit TempFolder(const std::string& name);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

struct CommandResult {
  int status = -1;
  std::string out;
  std::string err;
};
// Runs ps-export with the arguments (each quoted for the shell).
CommandResult run_export(const std::vector<std::string>& args, const fs::path& work);

// A PNG file as the export's tests read it: its picture (tests/support/png_picture.h: rgb(x, y),
// alpha(x, y)), and whether the file could be read at all.
struct Png : test_png::Picture {
  bool ok = false;
};
Png read_png(const fs::path& file);

// Runs psdisplay on the headless host in `folder` (which should hold the one library or font to
// be shown, so that the viewer opens it at once) with the script and returns the snapshots the
// script names, in order, decoded.
std::vector<Png> viewer_snapshots(const fs::path& folder, const std::string& script,
                                  const std::vector<std::string>& snaps, const fs::path& work);

// The files a contact sheet shows, in its order.
std::vector<std::string> sheet_files(const fs::path& index_html);

// The file's bytes ("" when it cannot be read).
std::string read_text(const fs::path& file);

// Every file under the folder with its size and a hash of its bytes (links and folders as such),
// to see that nothing else changed.
std::vector<std::pair<std::string, std::string>> tree_contents(const fs::path& folder);

}  // namespace ps_export_test
