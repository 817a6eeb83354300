// ps-thumbnailer: the thumbnail a file manager shows for a PS picture library or font, written as
// a PNG: `ps-thumbnailer -s SIZE INPUT OUTPUT`, as the desktop's thumbnailer entry runs it.
#include <charconv>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "export/ps_files.h"
#include "thumbnailer/thumbnail.h"

namespace {

// Reads the command line, draws the input as an ink map and writes it out as a PNG. The arguments
// give a size and exactly two paths; the input's kind then picks the font or the library route,
// and both end in an InkMap whose width of 0 means there is nothing to draw. A map with something
// on it is scaled by fitted and handed to write_png. Messages go to standard error, with status 2
// for a bad command line and 1 for a failure after it.
constexpr int UsageStatus = 2;
constexpr int FailedStatus = 1;
constexpr int DefaultSize = 128;
// The usage text and the message for a bad size spell out these limits in digits, so they have to
// change together.
constexpr int MaxSize = 4096;

constexpr const char* Usage =
    "usage: ps-thumbnailer [-s SIZE] INPUT OUTPUT\n"
    "\n"
    "Writes OUTPUT, a PNG of SIZE pixels on its longer side (1 to 4096, default 128), showing the\n"
    "PS picture library INPUT (.NAM or .DAT, .POG, .PNG, .SHP, with its names file beside it) by\n"
    "its first nine pictures as the viewer lays out a page, or the PS font INPUT (.PFN, .PNF) by\n"
    "its characters from \"!\" as the viewer's first font page shows them: the viewer's black on\n"
    "its white, with its pixels as a 4:3 screen shows them. File managers run it through its\n"
    "thumbnailer entry. OUTPUT is written whole or not at all, never through a link. Exit status\n"
    "1 when INPUT holds no picture or glyph to show or OUTPUT cannot be written, 2 on a wrong\n"
    "command line.\n"
    "\n"
    "options:\n"
    "  -s SIZE, --size=SIZE   the thumbnail's longer side in pixels\n"
    "  --help                 print this and exit\n";

int usage_error(const std::string& message) {
  std::cerr << "ps-thumbnailer: " << message << "\n" << Usage;
  return UsageStatus;
}

// Takes the whole text or nothing: "12px" stops short of the end, "" and "+5" do not parse, and a
// number too large for int sets error. size keeps its old value when this returns false.
bool parse_size(std::string_view text, int& size) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < 1 || value > MaxSize) return false;
  size = value;
  return true;
}

int fail(const std::string& input, const std::string& message) {
  std::cerr << "ps-thumbnailer: " << input << ": " << message << "\n";
  return FailedStatus;
}

}  // namespace

int main(int argc, char** argv) {
  int size = DefaultSize;
  std::vector<std::string> paths;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << Usage;
      return 0;
    }
    if (arg == "-s" || arg == "--size" || arg.rfind("--size=", 0) == 0) {
      std::string value;
      if (arg.rfind("--size=", 0) == 0) {
        value = arg.substr(7);
      } else {
        if (i + 1 >= argc) return usage_error(arg + " needs a number");
        // Steps past the value so that the loop does not take it for a path; a later size option
        // replaces an earlier one.
        value = argv[++i];
      }
      if (!parse_size(value, size)) return usage_error("the size is a whole number from 1 to 4096");
    } else if (arg.size() > 1 && arg[0] == '-') {
      // A lone "-" is one character long and so counts as a path, while "--" ends up here.
      return usage_error("unknown option " + arg);
    } else {
      paths.push_back(arg);
    }
  }
  if (paths.size() != 2) return usage_error("give one INPUT and one OUTPUT");
  const std::string& input_name = paths[0];
  const std::optional<ps_export::InputFile> input = ps_export::classify_input(input_name);
  if (!input) return fail(input_name, "is not a PS library or font (.DAT, .NAM, .POG, .PNG, .SHP, .PFN, .PNF)");
  thumbnail::InkMap map;
  if (input->font) {
    const ps_export::Font font = ps_export::read_font(*input);
    map = thumbnail::font_specimen(font);
    // Problems are reported only when nothing could be drawn; a font with some glyphs to show
    // still gets its thumbnail.
    if (map.width == 0) return fail(input_name, font.problems.empty() ? "holds no glyph to show" : font.problems.front());
  } else {
    const ps_export::Library library = ps_export::read_library(*input);
    map = thumbnail::library_page(library.pictures);
    if (map.width == 0) return fail(input_name, library.problems.empty() ? "holds no pictures" : library.problems.front());
  }
  std::string error;
  if (!thumbnail::write_png(paths[1], thumbnail::fitted(map, size), error)) {
    std::cerr << "ps-thumbnailer: " << error << "\n";
    return FailedStatus;
  }
  return 0;
}
