// ps-thumbnailer as a file manager meets it: installed with `cmake --install` into a prefix of its
// own, run through the Exec line of its installed thumbnailer entry (`-s 128 INPUT OUTPUT`) over
// a file the file manager made beforehand; the thumbnails show a library's first page and a
// font's specimen (against reviewed pictures in golden/); wrong inputs and a link at OUTPUT are refused; and `xdg-mime query filetype`
// on the installed prefix gives the libraries and fonts their types, by extension and by content,
// without taking other programs' files.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/png_picture.h"

namespace {

namespace fs = std::filesystem;

const fs::path SamplesDir = fs::path(SUITE_SOURCE_DIR) / "viewer" / "samples";
constexpr const char* LibraryType = "application/x-ps-picture-library";
constexpr const char* FontType = "application/x-ps-bitmap-font";
constexpr uint32_t ViewerBlack = 0xFF000000;  // opaque, 0xAARRGGBB as the pictures are read
constexpr uint32_t ViewerWhite = 0xFFAAAAAA;
constexpr int PictureBytes = 572;

class TempFolder {
 public:
  explicit TempFolder(const std::string& name)
      : path_(fs::temp_directory_path() / ("thumbnailer_" + name + "_" + std::to_string(::getpid()))) {
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code error;
    fs::remove_all(path_, error);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::string quoted(const std::string& arg) {
  std::string out = "'";
  for (char c : arg) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

struct Result {
  int status = -1;
  std::string out;
};

Result run(const std::string& command, const fs::path& work) {
  const fs::path out = work / "command_out.txt";
  const int raw = std::system((command + " >" + quoted(out.string()) + " 2>&1").c_str());
  std::ifstream in(out);
  std::ostringstream text;
  text << in.rdbuf();
  fs::remove(out);
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text.str()};
}

Result thumbnail(const std::vector<std::string>& args, const fs::path& work) {
  std::string command = quoted(THUMBNAILER_PATH);
  for (const std::string& arg : args) command += " " + quoted(arg);
  return run(command, work);
}

void write_bytes(const fs::path& file, const std::vector<uint8_t>& bytes) {
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Installs the thumbnailer's part of the project into a fresh prefix, as a user does.
fs::path install_prefix(const fs::path& work) {
  const fs::path prefix = work / "prefix";
  const Result installed = run(quoted(CMAKE_PATH) + " --install " + quoted(SUITE_BINARY_DIR) + " --component thumbnailer --prefix " +
                                   quoted(prefix.string()),
                               work);
  EXPECT_EQ(installed.status, 0) << installed.out;
  return prefix;
}

// The Exec line of the installed entry with its fields filled in as a file manager fills them.
std::string exec_line(const fs::path& prefix, int size, const fs::path& input, const fs::path& output) {
  std::ifstream entry(prefix / "share" / "thumbnailers" / "ps-thumbnailer.thumbnailer");
  std::string line;
  std::string exec;
  while (std::getline(entry, line)) {
    if (line.rfind("Exec=", 0) == 0) exec = line.substr(5);
  }
  std::string command;
  for (size_t i = 0; i < exec.size(); ++i) {
    if (exec[i] == '%' && i + 1 < exec.size()) {
      const char field = exec[++i];
      if (field == 's') command += std::to_string(size);
      if (field == 'i') command += quoted(input.string());
      if (field == 'o') command += quoted(output.string());
      continue;
    }
    command += exec[i];
  }
  return "PATH=" + quoted((prefix / "bin").string()) + ":\"$PATH\" " + command;
}

TEST(Thumbnailer, RunsFromItsInstalledEntryOnEverySample) {
  TempFolder work("entry");
  const fs::path prefix = install_prefix(work.path());
  std::ifstream entry(prefix / "share" / "thumbnailers" / "ps-thumbnailer.thumbnailer");
  std::ostringstream entry_text;
  entry_text << entry.rdbuf();
  EXPECT_NE(entry_text.str().find(std::string("MimeType=") + LibraryType + ";" + FontType + ";"), std::string::npos);

  for (const char* sample : {"HARBOUR.NAM", "HARBOUR.DAT", "SEASIDE.POG", "SKY.PNG", "HOME.SHP", "ROUND.PFN", "BIG.PNF"}) {
    SCOPED_TRACE(sample);
    const fs::path output = work.path() / (std::string(sample) + ".png");
    std::ofstream{output};  // file managers hand over a file they made
    const Result result = run(exec_line(prefix, 128, SamplesDir / sample, output), work.path());
    ASSERT_EQ(result.status, 0) << result.out;
    const std::optional<test_png::Picture> read = test_png::read_png(output);
    ASSERT_TRUE(read.has_value());
    const test_png::Picture& png = *read;
    EXPECT_EQ(std::max(png.width, png.height), 128);
    int black = 0;
    int white = 0;
    for (int y = 0; y < png.height; ++y) {
      for (int x = 0; x < png.width; ++x) {
        black += png.argb(x, y) == ViewerBlack ? 1 : 0;
        white += png.argb(x, y) == ViewerWhite ? 1 : 0;
      }
    }
    EXPECT_GT(black, png.width * png.height / 50);
    EXPECT_GT(white, png.width * png.height / 4);
  }
}

TEST(Thumbnailer, ShowsTheFirstPageAsTheScreenShowsIt) {
  TempFolder work("page");
  // One picture, its left half ink: 88 x 52 pixels (and a margin) shown 5 across to 6 down.
  std::vector<uint8_t> half(PictureBytes, 0);
  for (int row = 0; row < 52; ++row) {
    for (int b = 0; b < 5; ++b) half[static_cast<size_t>(row * 11 + b)] = 0xFF;
    half[static_cast<size_t>(row * 11 + 5)] = 0xF0;
  }
  write_bytes(work.path() / "HALF.DAT", half);
  ASSERT_EQ(thumbnail({"-s", "256", (work.path() / "HALF.DAT").string(), (work.path() / "half.png").string()}, work.path()).status, 0);
  const std::optional<test_png::Picture> read_page = test_png::read_png(work.path() / "half.png");
  ASSERT_TRUE(read_page.has_value());
  const test_png::Picture& page = *read_page;
  EXPECT_EQ(page.width, 256);
  EXPECT_EQ(page.height, 187);  // (52 + 4) x 6 / ((88 + 4) x 5) of 256
  EXPECT_EQ(page.argb(page.width / 4, page.height / 2), ViewerBlack);
  EXPECT_EQ(page.argb(page.width * 3 / 4, page.height / 2), ViewerWhite);
  EXPECT_EQ(page.argb(0, 0), ViewerWhite);  // the margin

  // Ten pictures: the nine blank ones of the first page are shown, not the tenth, all ink.
  std::vector<uint8_t> ten(10 * PictureBytes, 0);
  std::fill(ten.begin() + 9 * PictureBytes, ten.end(), 0xFF);
  write_bytes(work.path() / "TEN.DAT", ten);
  ASSERT_EQ(thumbnail({"-s", "64", (work.path() / "TEN.DAT").string(), (work.path() / "ten.png").string()}, work.path()).status, 0);
  const std::optional<test_png::Picture> read_first = test_png::read_png(work.path() / "ten.png");
  ASSERT_TRUE(read_first.has_value());
  const test_png::Picture& first_page = *read_first;
  EXPECT_EQ(first_page.width, 64);
  for (int y = 0; y < first_page.height; ++y) {
    for (int x = 0; x < first_page.width; ++x) ASSERT_EQ(first_page.argb(x, y), ViewerWhite) << x << "," << y;
  }
}

// The thumbnails of a library with more than a page of pictures, of one with a page, and of a
// font, against reviewed pictures of them.
TEST(Thumbnailer, SamplesEqualTheirReviewedPictures) {
  TempFolder work("golden");
  const fs::path golden = fs::path(SUITE_SOURCE_DIR) / "tests" / "thumbnailer" / "golden";
  for (const char* sample : {"HARBOUR.NAM", "SKY.PNG", "ROUND.PFN"}) {
    SCOPED_TRACE(sample);
    const fs::path out = work.path() / "thumbnail.png";
    ASSERT_EQ(thumbnail({"-s", "128", (SamplesDir / sample).string(), out.string()}, work.path()).status, 0);
    const std::optional<test_png::Picture> got = test_png::read_png(out);
    const std::optional<test_png::Picture> want = test_png::read_png(golden / (fs::path(sample).stem().string() + ".png"));
    ASSERT_TRUE(got && want);
    EXPECT_EQ(got->width, want->width);
    EXPECT_EQ(got->height, want->height);
    EXPECT_TRUE(got->pixels == want->pixels);
  }
}

TEST(Thumbnailer, RefusesWhatItCannotShowAndWritesNothing) {
  TempFolder work("refusals");
  const fs::path out = work.path() / "out.png";
  std::ofstream(work.path() / "notes.txt") << "not a library\n";
  std::ofstream{work.path() / "EMPTY.DAT"};
  std::ofstream(work.path() / "SHORT.PFN") << "too short for a font header";
  for (const char* input : {"notes.txt", "EMPTY.DAT", "SHORT.PFN", "MISSING.POG"}) {
    SCOPED_TRACE(input);
    const Result result = thumbnail({"-s", "128", (work.path() / input).string(), out.string()}, work.path());
    EXPECT_EQ(result.status, 1) << result.out;
    EXPECT_NE(result.out.find(input), std::string::npos) << result.out;
    EXPECT_FALSE(fs::exists(out));
  }
  // A link at OUTPUT is refused, and what it points at is left as it was.
  const fs::path target = work.path() / "target.txt";
  std::ofstream(target) << "keep";
  fs::create_symlink(target, out);
  EXPECT_EQ(thumbnail({"-s", "128", (SamplesDir / "HARBOUR.NAM").string(), out.string()}, work.path()).status, 1);
  EXPECT_TRUE(fs::is_symlink(out));
  std::ifstream kept(target);
  std::string text;
  kept >> text;
  EXPECT_EQ(text, "keep");
  fs::remove(out);
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"-s", "0", "HARBOUR.NAM", "x.png"}, {"-s", "5000", "HARBOUR.NAM", "x.png"}, {"-s", "12px", "HARBOUR.NAM", "x.png"},
           {"-s"}, {"HARBOUR.NAM"}, {"--colour", "HARBOUR.NAM", "x.png"}}) {
    EXPECT_EQ(thumbnail(args, work.path()).status, 2) << args.front();
  }
  EXPECT_FALSE(fs::exists(work.path() / "x.png"));
}

TEST(Thumbnailer, InstalledFileTypesByExtensionAndByContent) {
  TempFolder work("types");
  const fs::path prefix = install_prefix(work.path());
  ASSERT_TRUE(fs::exists(prefix / "share" / "mime" / "mime.cache"));  // the install rebuilt the database
  const fs::path files = work.path() / "files";
  fs::create_directories(files);
  for (const fs::directory_entry& sample : fs::directory_iterator(SamplesDir)) fs::copy_file(sample.path(), files / sample.path().filename());
  fs::copy_file(SamplesDir / "SEASIDE.POG", files / "seaside");     // no extension: its header
  fs::copy_file(SamplesDir / "ROUND.PFN", files / "round.pfn");     // a font's extension in any case
  ASSERT_EQ(thumbnail({(SamplesDir / "ROUND.PFN").string(), (files / "PHOTO.PNG").string()}, work.path()).status, 0);
  fs::copy_file(files / "PHOTO.PNG", files / "photo.png");
  std::ofstream(files / "notes.dat") << "a data file of another program\n";
  const struct {
    const char* file;
    std::string type;
  } cases[] = {
      {"HARBOUR.NAM", LibraryType}, {"HARBOUR.DAT", LibraryType}, {"SEASIDE.POG", LibraryType},
      {"HOME.SHP", LibraryType},    {"seaside", LibraryType},     {"ROUND.PFN", FontType},
      {"BIG.PNF", FontType},        {"round.pfn", FontType},      {"PHOTO.PNG", "image/png"},
      {"photo.png", "image/png"},   {"notes.dat", "text/plain"},
  };
  const std::string environment = "env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u DISPLAY -u WAYLAND_DISPLAY -u KDE_FULL_SESSION "
                                  "-u GNOME_DESKTOP_SESSION_ID XDG_DATA_DIRS=" +
                                  quoted((prefix / "share").string() + ":/usr/share") +
                                  " XDG_DATA_HOME=" + quoted((work.path() / "no-home-data").string());
  for (const auto& c : cases) {
    const Result result = run(environment + " xdg-mime query filetype " + quoted((files / c.file).string()), work.path());
    EXPECT_EQ(result.status, 0) << c.file;
    EXPECT_EQ(result.out, c.type + "\n") << c.file;
  }
}

}  // namespace
