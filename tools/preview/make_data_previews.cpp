// Writes PNG preview sheets of the shipped flags and glyphs as they look on a 4:3 monitor, in the
// 16-colour and the two-colour mode: make_data_previews DATA_DIR OUTPUT_DIR.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/imaging/file_bytes.h"
#include "tools/preview/monitor_view.h"
#include "tools/preview/png_file.h"
#include "tools/preview/sheets.h"

namespace {

// Turns the two shipped data files into four PNGs. The main function reads both inputs before it
// makes the output folder, composes a flag sheet and a glyph sheet as palette indices, and hands
// each to write_views, which writes it once per colour mode. The exit status is 2 for wrong usage,
// 1 when reading or writing fails, and 0 otherwise.
bool write_views(const std::filesystem::path& out_dir, const std::string& stem, const data_tools::IndexedImage& sheet) {
  using data_tools::ColourMode;
  const auto colour_path = out_dir / (stem + "_16_colours.png");
  const auto mono_path = out_dir / (stem + "_2_colours.png");
  // The two-colour file is tried only once the 16-colour one is written; if the second fails, the
  // first stays on disk.
  if (!data_tools::write_png(colour_path, data_tools::monitor_view(sheet, ColourMode::sixteen_colours)) ||
      !data_tools::write_png(mono_path, data_tools::monitor_view(sheet, ColourMode::two_colours))) {
    std::fprintf(stderr, "make_data_previews: cannot write %s\n", colour_path.c_str());
    return false;
  }
  std::printf("%s\n%s\n", colour_path.c_str(), mono_path.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_data_previews DATA_DIR OUTPUT_DIR\n");
    return 2;
  }
  const std::filesystem::path data_dir = argv[1];
  const std::filesystem::path out_dir = argv[2];
  const auto shapes = data_tools::read_file_bytes(data_dir / "shapes.qav");
  const auto alpha = data_tools::read_file_bytes(data_dir / "alpha.qav");
  if (!shapes || !alpha) {
    std::fprintf(stderr, "make_data_previews: cannot read shapes.qav and alpha.qav in %s\n", data_dir.c_str());
    return 1;
  }
  std::error_code error;
  // The error_code overload keeps a failure from throwing. A folder that could not be made shows
  // up later, when write_png cannot open its file.
  std::filesystem::create_directories(out_dir, error);
  const bool ok = write_views(out_dir, "flags", data_tools::flag_sheet(*shapes, *alpha)) &&
                  write_views(out_dir, "glyphs", data_tools::glyph_sheet(*alpha));
  return ok ? 0 : 1;
}
