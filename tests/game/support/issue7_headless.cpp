// Headless whole-game runs and their comparison with golden images.
#include "support/issue7_headless.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>
#include <optional>
#include <sstream>

#include "game/entry.h"
#include "host/common/launcher.h"
#include "support/issue7_machine.h"

namespace game_test::issue7 {

namespace fs = std::filesystem;

namespace {

// Runs the whole game headless and compares the pictures it leaves with golden images.
// run_headless puts the script, snapshots and trace in one folder and names it in the result.
// expect_snapshots_match decodes each snapshot and its golden image to RGB bytes and lists the
// pixels that differ, while trace_events filters the trace lines already read into memory. With
// SUITE_UPDATE_GOLDEN set to 1, each snapshot overwrites its golden image before the two are
// compared.
struct Rgb {
  std::vector<uint8_t> bytes;   // three per pixel, row by row
  uint32_t width = 0;
  uint32_t height = 0;
};

// Reads in libpng's two stages: the header gives the size, then the pixels are decoded into a
// buffer made for them. A file that cannot be opened and one that cannot be decoded both give
// nullopt.
std::optional<Rgb> read_png(const fs::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return std::nullopt;
  // The format has to be set before PNG_IMAGE_SIZE is used, because the size is worked out from
  // it: three bytes a pixel for RGB, whatever the file itself stores.
  image.format = PNG_FORMAT_RGB;
  Rgb rgb;
  rgb.width = image.width;
  rgb.height = image.height;
  rgb.bytes.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgb.bytes.data(), 0, nullptr) == 0) return std::nullopt;
  return rgb;
}

// Where two pictures differ, as "(x,y)" texts, at most 8.
std::vector<std::string> differences(const Rgb& a, const Rgb& b) {
  // One offset indexes both byte arrays below, so pictures of different sizes must not get that
  // far.
  if (a.width != b.width || a.height != b.height) return {"size"};
  std::vector<std::string> out;
  for (uint32_t y = 0; y < a.height && out.size() < 8; ++y) {
    for (uint32_t x = 0; x < a.width && out.size() < 8; ++x) {
      // Offset of the pixel's red byte: in a picture 640 wide, (10,2) is at (2 * 640 + 10) * 3 =
      // 3870.
      const size_t at = (static_cast<size_t>(y) * a.width + x) * 3;
      if (a.bytes[at] != b.bytes[at] || a.bytes[at + 1] != b.bytes[at + 1] || a.bytes[at + 2] != b.bytes[at + 2]) {
        out.push_back("(" + std::to_string(x) + "," + std::to_string(y) + ")");
      }
    }
  }
  return out;
}

fs::path golden_dir() { return fs::path(SUITE_SOURCE_DIR) / "tests" / "game" / "golden" / "7"; }

}  // namespace

HeadlessResult run_headless(const std::string& name, const HeadlessGame& game) {
  HeadlessResult result;
  // The process id in the path keeps test processes that run at the same time from clearing each
  // other's folders.
  const fs::path dir =
      fs::path(SUITE_BINARY_DIR) / "tests" / "game" / "issue7" / std::to_string(::getpid()) / ("run_" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  result.out_dir = dir.string();
  const fs::path script = dir / "script.txt";
  // The temporary stream flushes and closes here, before the host is started with the script's
  // path.
  std::ofstream(script) << game.script;

  host::Options options;
  options.machine.adapter = game.adapter;
  options.machine.mouse = game.mouse;
  options.machine.dos.start_dir = game.start_dir.empty() ? shipped_data_dir() : game.start_dir;
  options.machine.dos.memory_kb = game.memory_kb;
  options.headless = true;
  options.script_path = script.string();
  options.out_dir = dir.string();
  options.timeout_s = 120;
  options.program_args = {"HOISTEL"};
  options.program_args.insert(options.program_args.end(), game.args.begin(), game.args.end());
  result.program = host::headless::run(options, &hoistel_main);

  std::ifstream trace(dir / "trace.txt");
  for (std::string line; std::getline(trace, line);) result.trace.push_back(line);
  return result;
}

void expect_snapshots_match(const HeadlessResult& run, const std::vector<std::string>& names) {
  const char* update = std::getenv("SUITE_UPDATE_GOLDEN");
  const bool updating = update != nullptr && std::string(update) == "1";
  for (const std::string& name : names) {
    const fs::path snapshot = fs::path(run.out_dir) / (name + ".png");
    const fs::path golden = golden_dir() / (name + ".png");
    // ASSERT_TRUE returns from this function when it fails, so the names after a missing snapshot
    // are not checked.
    ASSERT_TRUE(fs::exists(snapshot)) << "no snapshot " << snapshot;
    if (updating) {
      fs::create_directories(golden_dir());
      fs::copy_file(snapshot, golden, fs::copy_options::overwrite_existing);
    }
    // The golden image is read after any update, so an updating run compares the snapshot with its
    // own copy.
    const std::optional<Rgb> expected = read_png(golden);
    ASSERT_TRUE(expected.has_value()) << "no golden image " << golden;
    const std::optional<Rgb> actual = read_png(snapshot);
    ASSERT_TRUE(actual.has_value()) << snapshot;
    // Comparing with an empty list makes a failure print the coordinates of the first differing
    // pixels.
    EXPECT_EQ(differences(*actual, *expected), std::vector<std::string>{}) << name << ": see " << snapshot;
  }
}

std::vector<std::string> trace_events(const HeadlessResult& run, const std::string& event) {
  std::vector<std::string> out;
  for (const std::string& line : run.trace) {
    std::istringstream words(line);
    std::string time;
    std::string word;
    words >> time >> word;
    if (word != event) continue;
    std::string rest;
    // getline takes the rest of the line with its leading space, which is dropped so that the
    // parts are joined by exactly one space below.
    std::getline(words, rest);
    if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    out.push_back(word + (rest.empty() ? "" : " " + rest));
  }
  return out;
}

}  // namespace game_test::issue7
