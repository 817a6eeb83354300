// What the ps-export tests share (see export_fixture.h).
#include "support/export_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>

#include "launch/launcher.h"
#include "viewer/viewer_main.h"

namespace ps_export_test {

namespace {

// Single quotes keep the shell from expanding anything inside. A single quote cannot stand within
// them, so it closes the string, follows escaped, and opens it again: it's becomes 'it'\''s'.
std::string quoted(const std::string& arg) {
  std::string out = "'";
  for (char c : arg) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

std::string read_text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The process id keeps tests running in parallel apart. Two objects of the same name in one
// process would share a folder, and the second would empty it.
TempFolder::TempFolder(const std::string& name)
    : path_(fs::temp_directory_path() / ("ps_export_" + name + "_" + std::to_string(::getpid()))) {
  fs::remove_all(path_);
  fs::create_directories(path_);
}

TempFolder::~TempFolder() {
  // With an error code the removal does not throw for a file system error, which in a destructor
  // would end the program.
  std::error_code error;
  fs::remove_all(path_, error);
}

CommandResult run_export(const std::vector<std::string>& args, const fs::path& work) {
  std::string command = quoted(PS_EXPORT_PATH);
  for (const std::string& arg : args) command += " " + quoted(arg);
  const fs::path out = work / "export_stdout.txt";
  const fs::path err = work / "export_stderr.txt";
  command += " >" + quoted(out.string()) + " 2>" + quoted(err.string());
  CommandResult result;
  const int raw = std::system(command.c_str());
  // A status of -1 means the shell did not exit normally, for example because a signal ended it.
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = read_text(out);
  result.err = read_text(err);
  // The captured output is kept only in the result, so `work` holds no trace of the run.
  fs::remove(out);
  fs::remove(err);
  return result;
}

Png read_png(const fs::path& file) {
  Png png;
  if (std::optional<test_png::Picture> picture = test_png::read_png(file)) {
    // Only the base part is filled in. If reading fails, `ok` stays false and the picture is left
    // as constructed.
    static_cast<test_png::Picture&>(png) = std::move(*picture);
    png.ok = true;
  }
  return png;
}

std::vector<Png> viewer_snapshots(const fs::path& folder, const std::string& script,
                                  const std::vector<std::string>& snaps, const fs::path& work) {
  const fs::path out = work / "viewer_out";
  // Emptied so that a snapshot from an earlier run cannot pass for one this run failed to write.
  fs::remove_all(out);
  fs::create_directories(out);
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before the host reads it.
  std::ofstream(work / "viewer_script.txt") << script;
  host::Options options;
  options.headless = true;
  options.script_path = (work / "viewer_script.txt").string();
  options.out_dir = out.string();
  options.timeout_s = 60;
  options.program_args = {"psdisplay"};
  options.machine.dos.drives = {pc::DriveMapping{'C', folder.string()}};
  options.machine.dos.start_dir = folder.string();
  host::headless::run(options, &psdisplay_main);
  std::vector<Png> shots;
  // A missing snapshot still takes its place, with `ok` false, so the indices match those of
  // `snaps`.
  for (const std::string& snap : snaps) shots.push_back(read_png(out / (snap + ".png")));
  return shots;
}

std::vector<std::string> sheet_files(const fs::path& index_html) {
  const std::string html = read_text(index_html);
  std::vector<std::string> files;
  // Finds images only where `src` is the first attribute, as the contact sheet must write it.
  const std::regex image("<img src=\"([^\"]*)\"");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), image); it != std::sregex_iterator(); ++it) {
    std::string file = (*it)[1].str();
    // Spaces are the only escapes undone: A%20B.png becomes "A B.png".
    for (size_t at = file.find("%20"); at != std::string::npos; at = file.find("%20", at)) file.replace(at, 3, " ");
    files.push_back(file);
  }
  return files;
}

std::vector<std::pair<std::string, std::string>> tree_contents(const fs::path& folder) {
  std::vector<std::pair<std::string, std::string>> contents;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    const std::string relative = fs::relative(entry.path(), folder).string();
    std::string content = "<folder>";
    // Links are tested first, because is_regular_file follows them and would report the target's
    // bytes instead.
    if (entry.is_symlink()) {
      content = "<link to " + fs::read_symlink(entry.path()).string() + ">";
    } else if (entry.is_regular_file()) {
      const std::string bytes = read_text(entry.path());
      // std::hash need not give the same value in another run, so compare listings only within one
      // process.
      content = std::to_string(bytes.size()) + " bytes, hash " + std::to_string(std::hash<std::string>{}(bytes));
    }
    contents.emplace_back(relative, content);
  }
  // Directory order is unspecified; sorting lets two listings be compared directly.
  std::sort(contents.begin(), contents.end());
  return contents;
}

}  // namespace ps_export_test
