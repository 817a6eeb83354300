// The export's output folder: every file goes into it or into a folder of it made here, under a
// name the export made safe; a file that is one of the inputs, or a link, is never written over.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace ps_export {

class OutputFolder {
 public:
  // `inputs`: the files being exported, which must never be written.
  OutputFolder(std::filesystem::path root, std::vector<std::filesystem::path> inputs);
  // Makes the folder (and `sub`, a safe name, within it when not empty); false with a message.
  bool prepare(const std::string& sub, std::string& problem);
  // The path of a file `name` (a safe name) in the prepared folder `sub`, or empty with a
  // message when it may not be written.
  std::filesystem::path file(const std::string& sub, const std::string& name, std::string& problem) const;
  bool write_text(const std::filesystem::path& path, const std::string& text) const;
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
  std::vector<std::filesystem::path> inputs_;
};

}  // namespace ps_export
