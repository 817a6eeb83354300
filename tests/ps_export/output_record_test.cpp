// ps-export's outputs as a user meets them: a file in OUTDIR that no export wrote is never
// replaced (unless --replace), the export's own files are replaced by a later run, every file
// lands whole (a run killed while writing leaves each earlier file whole), and the messages
// name an input that is not there.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>

#include "support/export_fixture.h"

extern char** environ;

namespace ps_export_test {
namespace {

TEST(OutputRecord, TheUsersOwnFilesAreKeptAndTheExportsOwnAreReplaced) {
  TempFolder work("record");
  const fs::path out = work.path() / "out";
  const fs::path library = SamplesDir / "HARBOUR.NAM";
  fs::create_directories(out);
  std::ofstream(out / "index.html") << "my own page";
  std::ofstream(out / "ANCHOR.png") << "my own picture";
  std::ofstream(out / "notes.txt") << "mine";

  const CommandResult kept = run_export({"-q", library.string(), out.string()}, work.path());
  EXPECT_EQ(kept.status, 1);
  EXPECT_NE(kept.err.find("will not replace " + (out / "index.html").string() + ", a file ps-export did not write"),
            std::string::npos) << kept.err;
  EXPECT_NE(kept.err.find("will not replace " + (out / "ANCHOR.png").string()), std::string::npos) << kept.err;
  EXPECT_EQ(read_text(out / "index.html"), "my own page");
  EXPECT_EQ(read_text(out / "ANCHOR.png"), "my own picture");
  EXPECT_TRUE(read_png(out / "BUOY.png").ok);

  // A second run replaces what the first wrote, and still not the user's files.
  const std::string buoy = read_text(out / "BUOY.png");
  const CommandResult again = run_export({"-q", "--scale", "2", library.string(), out.string()}, work.path());
  EXPECT_EQ(again.status, 1);
  EXPECT_NE(read_text(out / "BUOY.png"), buoy);
  EXPECT_EQ(read_text(out / "index.html"), "my own page");

  // --replace replaces them too; a file the export does not write is never touched.
  const CommandResult replaced = run_export({"-q", "--replace", library.string(), out.string()}, work.path());
  EXPECT_EQ(replaced.status, 0) << replaced.err;
  EXPECT_TRUE(read_png(out / "ANCHOR.png").ok);
  EXPECT_NE(read_text(out / "index.html").find("<html"), std::string::npos);
  EXPECT_EQ(read_text(out / "notes.txt"), "mine");
  // From then on the files are the export's own.
  EXPECT_EQ(run_export({"-q", library.string(), out.string()}, work.path()).status, 0);
  const std::string record = read_text(out / ".ps-export-files");
  EXPECT_NE(record.find("\nANCHOR.png\n"), std::string::npos) << record;
  EXPECT_EQ(record.find("notes.txt"), std::string::npos) << record;

  // A folder's exports are recorded with their folder.
  const fs::path folder_out = work.path() / "folder_out";
  EXPECT_EQ(run_export({"-q", SamplesDir.string(), folder_out.string()}, work.path()).status, 0);
  EXPECT_EQ(run_export({"-q", SamplesDir.string(), folder_out.string()}, work.path()).status, 0);
  EXPECT_NE(read_text(folder_out / ".ps-export-files").find("\nHARBOUR_DAT/ANCHOR.png\n"), std::string::npos);
}

// Every file of the folder (hidden ones too) with its size.
std::map<std::string, std::uintmax_t> listing(const fs::path& folder) {
  std::map<std::string, std::uintmax_t> files;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    files[entry.path().filename().string()] = entry.file_size(error);
  }
  return files;
}

// ps-export is killed while it replaces its earlier pictures with larger ones, at the first, the
// third and the sixth change it makes to the folder: every picture is then the earlier one or the
// new one, whole, never a part.
TEST(OutputRecord, AnExportKilledWhileWritingLeavesEveryEarlierFileWhole) {
  TempFolder work("killed");
  const fs::path out = work.path() / "out";
  const fs::path library = SamplesDir / "HARBOUR.NAM";
  ASSERT_EQ(run_export({"-q", library.string(), out.string()}, work.path()).status, 0);
  std::map<std::string, int> earlier_width;
  for (const fs::directory_entry& entry : fs::directory_iterator(out)) {
    if (entry.path().extension() == ".png") earlier_width[entry.path().filename().string()] = read_png(entry.path()).width;
  }
  ASSERT_FALSE(earlier_width.empty());
  for (const int changes : {1, 3, 6}) {
    SCOPED_TRACE(changes);
    std::vector<std::string> args = {PS_EXPORT_PATH, "-q", "--scale", "16", "--aspect", library.string(), out.string()};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    auto seen = listing(out);
    pid_t pid = 0;
    ASSERT_EQ(::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    int status = 0;
    for (int seen_changes = 0; seen_changes < changes && ::waitpid(pid, &status, WNOHANG) == 0;) {
      const auto now = listing(out);
      if (now != seen) ++seen_changes;
      seen = now;
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the export ended before it was killed";
    for (const auto& [name, width] : earlier_width) {
      const Png png = read_png(out / name);
      EXPECT_TRUE(png.ok) << name << " is not a whole PNG";
      EXPECT_TRUE(png.width == width || png.width == width * 16 * 5) << name << " " << png.width;
    }
  }
}

TEST(OutputRecord, AMissingInputIsNamedAsMissing) {
  TempFolder work("missing");
  const CommandResult missing = run_export({(work.path() / "nonexistent").string(), (work.path() / "out").string()}, work.path());
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "ps-export: " + (work.path() / "nonexistent").string() + ": no such file or folder\n");
  EXPECT_FALSE(fs::exists(work.path() / "out"));
}

}  // namespace
}  // namespace ps_export_test
