// Running commands and reading their files back for the flagbook tests.
#include "support/run_command.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace flagbook_test {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

Outcome run_in(const fs::path& folder, const std::string& command) {
  const fs::path out = folder / ".command-out";
  const fs::path err = folder / ".command-err";
  // The parentheses make the redirections cover a command of several parts, and /dev/null keeps it
  // from waiting for input. The folder's path must hold no single quote.
  const std::string line = "cd '" + folder.string() + "' && (" + command + ") >'" + out.string() + "' 2>'" +
                           err.string() + "' </dev/null";
  const int raw = std::system(line.c_str());
  Outcome o;
  // A shell that did not exit normally gives -1, which no real exit status equals.
  o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  o.out = read_text(out);
  o.err = read_text(err);
  // Removed so that tests listing the folder see only the command's own files.
  fs::remove(out);
  fs::remove(err);
  return o;
}

fs::path flagbook_program() { return fs::path(SUITE_BINARY_DIR) / "flagbook" / "flagbook"; }
fs::path hoistel_program() { return fs::path(SUITE_BINARY_DIR) / "launch" / "hoistel"; }

TempFolder::TempFolder(const std::string& name) {
  std::string pattern = (fs::temp_directory_path() / (name + "_XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = fs::canonical(pattern);
}

TempFolder::~TempFolder() {
  // With an error code remove_all reports failure without throwing, as a destructor must not.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

}  // namespace flagbook_test
