// A writer's record of the files it wrote into a folder, so that a later run replaces its own
// files there and no others. The record is a hidden text file in the folder, one path a line
// (relative to the folder, "/" between folder and name). A name is claimed before its file is
// written: the claim is refused for a file already there that the record does not list, and a
// new name is noted in the record, a line at a time, before its file is written, so that a run
// stopped half-way still knows its files. At the end the record is written again whole.
#pragma once

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

namespace files {

class WriterRecord {
 public:
  // `record_name`: the record's file name in `folder`; `writer`: the writer as messages name it.
  WriterRecord(std::filesystem::path folder, std::string record_name, std::string writer);
  ~WriterRecord();
  WriterRecord(const WriterRecord&) = delete;
  WriterRecord& operator=(const WriterRecord&) = delete;

  // Claims `relative` for writing. Refused, with `problem`, for a file already there that the
  // record does not list (unless `replace_any`), and when the record cannot be written.
  bool claim(const std::string& relative, bool replace_any, std::string& problem);
  // Whether the record lists `relative`.
  bool lists(const std::string& relative);

 private:
  void load();
  bool note(const std::string& relative, std::string& problem);

  std::filesystem::path folder_;
  std::string record_name_;
  std::string writer_;
  bool loaded_ = false;
  std::set<std::string> listed_;
  std::FILE* appending_ = nullptr;
  bool changed_ = false;
};

}  // namespace files
