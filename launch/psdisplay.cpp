// The executable psdisplay: hands the command line to the machine, which runs the viewer on it.
// A PATH argument is taken here, on the host (the viewer reads no arguments): a folder starts the
// viewer there; a file starts it in the file's folder, whose first listing shows only that file
// (with the other file of its library), which the viewer's own rule opens at once, as the only
// file; after it the viewer lists the folder whole.
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "launch/launcher.h"
#include "launch/ps_library_files.h"
#include "viewer/viewer_main.h"

namespace {

namespace fs = std::filesystem;

const char* const usage =
    "PATH (optional): a folder to start in, or one PS library or font to open at once.\n"
    "The viewer lists the PS picture libraries (.DAT .POG .PNG .SHP) and PS fonts (.PFN .PNF) of\n"
    "the folder it starts in, with its folders and drives.\n"
    "Keys: arrows, Home, End, PgUp and PgDn move; Enter opens; Esc goes back and, in the list,\n"
    "ends the viewer. Mouse: moving gives arrows, the left button is Enter, the right one Esc.\n"
    "In the window, Ctrl+F5 saves a screenshot (see --pc-screenshots).\n"
    "Sample libraries are installed in the folder 'samples' of the installed data.\n";

// The files of the PS library or font that `file` belongs to that are there (its data and names
// files), or nothing when its extension is none of theirs.
std::vector<fs::path> FilesOfKind(const fs::path& file) {
  const std::optional<ps_library_files::PsFiles> found = ps_library_files::files_of(file);
  std::vector<fs::path> files;
  if (!found) return files;
  std::error_code error;
  if (fs::is_regular_file(found->data, error)) files.push_back(found->data);
  if (!found->names.empty()) files.push_back(found->names);
  return files;
}

bool OpenNamedPath(host::Options& options, std::string& error) {
  if (options.program_args.size() < 2) return true;
  if (options.program_args.size() > 2) {
    error = "give one folder or one PS library or font";
    return false;
  }
  const fs::path path = options.program_args[1];
  options.program_args.resize(1);
  std::error_code fs_error;
  if (fs::is_directory(path, fs_error)) {
    options.machine.dos.start_dir = fs::absolute(path, fs_error).string();
    return true;
  }
  if (!fs::is_regular_file(path, fs_error)) {
    error = path.string() + ": no such folder or file";
    return false;
  }
  const std::vector<fs::path> files = FilesOfKind(path);
  if (files.empty()) {
    error = path.string() + ": not a PS library or font";
    return false;
  }
  options.machine.dos.start_dir = fs::absolute(files.front().parent_path(), fs_error).string();
  for (const fs::path& file : files) options.machine.dos.first_look_files.push_back(file.filename().string());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const host::Program program{.name = "psdisplay",
                              .main = &psdisplay_main,
                              .summary = "A viewer of PS picture libraries and PS fonts.",
                              .usage = usage,
                              .prepare = &OpenNamedPath};
  return host::launch(argc, argv, program);
}
