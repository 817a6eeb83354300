// The desktop as a new user meets it on an installed prefix: the desktop entries pass
// desktop-file-validate without a word, the AppStream metainfo passes appstreamcli, the icons
// come in every usual size and as SVG, each manual page is there, and the viewer's entry opens
// a library the way a file manager runs it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "support/shell_command.h"

namespace host::test {
namespace {

namespace fs = std::filesystem;

// Installs the build tree once into a temporary prefix, then checks the result with the desktop's
// own tools and by running the installed viewer. All the tests share that one tree: the suite
// set-up makes it, run() executes a shell command from its home folder and returns status and
// output, and the tear-down deletes the lot. What the tests produce goes beside the prefix, into
// the home and applications folders, so none needs another to have run first.
class InstalledDesktop : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps two test processes running at once out of each other's tree; remove_all
    // then clears what an earlier process with the same id may have left.
    dir_ = fs::temp_directory_path() / ("desktop_files_test_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "home");
    const Outcome install = run(std::string("'") + SUITE_CMAKE_COMMAND + "' --install '" + SUITE_BINARY_DIR + "' --prefix '" +
                                prefix().string() + "'");
    ASSERT_EQ(install.status, 0) << install.text;
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }

  static fs::path prefix() { return dir_ / "prefix"; }

  // The parentheses put the whole command under one redirection, and /dev/null gives end of file
  // to a tool that tries to read input. Relative names resolve in home, which must exist already;
  // out.txt is overwritten by each call.
  static Outcome run(const std::string& command) {
    const fs::path out = dir_ / "out.txt";
    const std::string line = "cd '" + (dir_ / "home").string() + "' && (" + command + ") >'" + out.string() + "' 2>&1 </dev/null";
    return run_shell(line, out);  // stdout and stderr together
  }

  static fs::path dir_;
};

fs::path InstalledDesktop::dir_;

TEST_F(InstalledDesktop, EntriesAndMetainfoPassTheirValidators) {
  for (const char* entry : {"hoistel.desktop", "psdisplay.desktop"}) {
    const Outcome o = run("desktop-file-validate '" + (prefix() / "share/applications" / entry).string() + "'");
    EXPECT_EQ(o.status, 0) << entry;
    // A hint leaves the exit status at 0, so the output must be empty as well.
    EXPECT_EQ(o.text, "") << entry << ": not even a hint";
  }
  for (const char* metainfo : {"org.hoistel.hoistel.metainfo.xml", "org.hoistel.psdisplay.metainfo.xml"}) {
    const fs::path path = prefix() / "share/metainfo" / metainfo;
    ASSERT_TRUE(fs::is_regular_file(path)) << metainfo;
    const Outcome o = run("appstreamcli validate --no-net --pedantic '" + path.string() + "'");
    EXPECT_EQ(o.status, 0) << metainfo << "\n" << o.text;
    EXPECT_EQ(o.text.find("pedantic:"), std::string::npos) << o.text;
    EXPECT_EQ(read_file(path).find('@'), std::string::npos) << "every placeholder filled in";
  }
  const std::string viewer = read_file(prefix() / "share/applications/psdisplay.desktop");
  EXPECT_NE(viewer.find("\nExec=psdisplay %f\n"), std::string::npos) << viewer;
  // The cache a file manager's "Open with" reads names the viewer for both types.
  const fs::path applications = dir_ / "applications";
  // update-desktop-database writes mimeinfo.cache into the folder it is given; working on a copy
  // leaves the prefix as the install made it.
  fs::create_directories(applications);
  for (const char* entry : {"hoistel.desktop", "psdisplay.desktop"}) {
    fs::copy_file(prefix() / "share/applications" / entry, applications / entry, fs::copy_options::overwrite_existing);
  }
  const Outcome cache = run("update-desktop-database '" + applications.string() + "'");
  EXPECT_EQ(cache.status, 0) << cache.text;
  const std::string types = read_file(applications / "mimeinfo.cache");
  // The name directly after the equals sign makes the viewer the first program listed for the
  // type, not just one among several.
  EXPECT_NE(types.find("application/x-ps-picture-library=psdisplay.desktop;"), std::string::npos) << types;
  EXPECT_NE(types.find("application/x-ps-bitmap-font=psdisplay.desktop;"), std::string::npos) << types;
}

TEST_F(InstalledDesktop, IconsComeInEverySizeAndAsSvg) {
  for (const char* program : {"hoistel", "psdisplay"}) {
    for (int size : {16, 32, 48, 128, 256}) {
      const std::string sized = std::to_string(size) + "x" + std::to_string(size);
      const std::string png = read_file(prefix() / "share/icons/hicolor" / sized / "apps" / (std::string(program) + ".png"));
      // Width and height end at byte 24: 8 bytes of signature, 4 of chunk length, 4 of chunk type,
      // then 4 for each. A shorter file stops here, before word() would index past its end.
      ASSERT_GE(png.size(), 24u) << program << " " << sized;
      EXPECT_EQ(png.substr(1, 3), "PNG");
      // The IHDR chunk's width and height, big-endian.
      auto word = [&png](size_t at) {
        // Each byte goes through unsigned char because a plain char may be signed: the 128 icon's
        // low byte, 0x80, would otherwise widen to -128. For 256 the bytes are 0, 0, 1, 0, giving
        // 1 << 8.
        return static_cast<int>(static_cast<unsigned char>(png[at]) << 24 | static_cast<unsigned char>(png[at + 1]) << 16 |
                                static_cast<unsigned char>(png[at + 2]) << 8 | static_cast<unsigned char>(png[at + 3]));
      };
      EXPECT_EQ(word(16), size) << program;
      EXPECT_EQ(word(20), size) << program;
    }
    // The SVG draws: rsvg-convert makes a picture of it at a size no PNG has.
    const fs::path svg = prefix() / "share/icons/hicolor/scalable/apps" / (std::string(program) + ".svg");
    const Outcome o = run("rsvg-convert -w 512 -h 512 '" + svg.string() + "' -o '" + program + "-512.png'");
    EXPECT_EQ(o.status, 0) << o.text;
    EXPECT_GT(fs::file_size(dir_ / "home" / (std::string(program) + "-512.png")), 1000u);
  }
}

TEST_F(InstalledDesktop, EveryCommandHasItsManualPage) {
  for (const char* page : {"man6/hoistel.6", "man1/psdisplay.1", "man1/ps-export.1", "man1/flagbook.1"}) {
    const fs::path path = prefix() / "share/man" / page;
    ASSERT_TRUE(fs::is_regular_file(path)) << page;
    const Outcome o = run("groff -man -ww -z -Tutf8 '" + path.string() + "'");
    EXPECT_EQ(o.status, 0) << page;
    EXPECT_EQ(o.text, "") << page << ": no warnings from groff";
  }
  EXPECT_NE(read_file(prefix() / "share/man/man6/hoistel.6").find("Ctrl+F5"), std::string::npos);
  EXPECT_TRUE(fs::is_regular_file(prefix() / "bin/flagbook"));
}

// A file manager runs the entry's Exec line with %f replaced by the file's path.
TEST_F(InstalledDesktop, TheViewersEntryOpensALibraryFromAFileManager) {
  const std::string entry = read_file(prefix() / "share/applications/psdisplay.desktop");
  std::smatch exec;
  ASSERT_TRUE(std::regex_search(entry, exec, std::regex("\nExec=([^\n]*)\n")));
  std::string command = exec[1];
  const fs::path library = prefix() / "share/psdisplay/samples/HARBOUR.DAT";
  ASSERT_TRUE(fs::is_regular_file(library));
  // Exec must hold %f: without it find gives npos and replace throws. The quotes keep a path with
  // spaces one argument.
  command.replace(command.find("%f"), 2, "'" + library.string() + "'");
  // The temporary stream closes at the end of this statement, so the script is written out before
  // the viewer starts.
  std::ofstream(dir_ / "home" / "open.txt") << "wait 2000\nsnap opened\nkey esc\nwait 500\nsnap list\nkey esc\n";
  const std::string machine = " --pc-headless --pc-script=open.txt --pc-out=out";
  // The prefix's bin comes first in PATH so that a bare program name in Exec finds the installed
  // copy before one the system has.
  const Outcome o = run("PATH='" + (prefix() / "bin").string() + "':\"$PATH\" " + command + machine);
  EXPECT_EQ(o.status, 0) << o.text;
  const std::string opened = read_file(dir_ / "home/out/opened.png");
  const std::string list = read_file(dir_ / "home/out/list.png");
  ASSERT_FALSE(opened.empty());
  ASSERT_FALSE(list.empty());
  EXPECT_NE(opened, list) << "the library's pictures were shown, then the folder's list";
}

}  // namespace
}  // namespace host::test
