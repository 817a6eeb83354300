// The export's output folder: every file goes into it or into a folder of it made here, under a
// name the export made safe. Each file is claimed before it is written, and a claim is refused
// for a link, for one of the inputs, and for a file already there that no export wrote (unless
// the run may replace anything). What the export wrote is kept in a record in the folder, so that
// a later export into it replaces its own files and no others.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "files/writer_record.h"

namespace ps_export {

// The record of what the export wrote into an output folder (see files::WriterRecord): a hidden
// text file in its root, one path a line, relative to the root with "/" between folder and name.
constexpr const char* RecordFile = ".ps-export-files";

class OutputFolder {
 public:
  // `inputs`: the files being exported, which must never be written. `replace_any`: a file
  // already there that no export wrote may be replaced too (--replace).
  OutputFolder(std::filesystem::path root, std::vector<std::filesystem::path> inputs, bool replace_any);

  // Makes the folder (and `sub`, a safe name, within it when not empty); false with a message.
  bool prepare(const std::string& sub, std::string& problem);
  // Claims the file `name` (a safe name) in the prepared folder `sub` for writing, and notes it in
  // the record before it is written. Returns its path, or empty with a message when it may not be
  // written. Every writer of the export calls this for each file it writes.
  std::filesystem::path claim(const std::string& sub, const std::string& name, std::string& problem);
  // Writes a claimed text file whole or not at all; false with a message.
  static bool write_text(const std::filesystem::path& path, const std::string& text, std::string& problem);
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
  std::vector<std::filesystem::path> inputs_;
  bool replace_any_;
  files::WriterRecord record_;
};

}  // namespace ps_export
