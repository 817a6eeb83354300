// ps-export: writes the pictures of PS picture libraries and the glyphs of PS fonts as PNG (and
// SVG, traced SVG and PDF) files with an index.html contact sheet, and fonts as BDF and PSF2.
// Reads its inputs only.
#include <charconv>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "export/export_run.h"

namespace {

// Turns the command line into a RunOptions and hands it to run_export, whose result becomes the
// exit status. Arguments are read from left to right, with options and paths mixed in any order;
// the paths are collected and must come to exactly two, the input first. A bad argument ends the
// parse with status 2 before run_export is called, so nothing has been written by then.
constexpr int UsageStatus = 2;
constexpr int MaxScale = 16;

constexpr const char* Usage =
    "usage: ps-export [options] INPUT OUTDIR\n"
    "\n"
    "Writes every picture of a PS picture library (.DAT or .NAM, .POG, .PNG, .SHP, with its names\n"
    "file) as a PNG named after the picture, or every glyph of a PS font (.PFN, .PNF) as a PNG\n"
    "with a sheet of the whole font, plus an index.html contact sheet, into OUTDIR. INPUT may be a\n"
    "folder: each library and font in it goes into a folder of its own in OUTDIR. Input files are\n"
    "only read; nothing is written outside OUTDIR. Each file is written whole or not at all, never\n"
    "through a link. OUTDIR keeps a record of what ps-export wrote into it (.ps-export-files): a\n"
    "later export replaces those files, and no other file already there unless --replace is given.\n"
    "Exit status 1 when any file was damaged or could not be written (each is named on the error\n"
    "output with what is wrong; the others are still exported), 2 on a wrong command line.\n"
    "\n"
    "options:\n"
    "  --colours     the viewer's colours: black pictures on its white (default: black on\n"
    "                transparent, one bit a pixel)\n"
    "  --scale N     every pixel N x N (1 to 16, default 1)\n"
    "  --aspect      pixels stretched as a 4:3 screen shows the viewer's 320 x 200 (5 across to\n"
    "                6 down)\n"
    "  --svg         also write each picture and glyph as SVG, one rectangle a row span of ink\n"
    "  --replace     also replace files in OUTDIR that ps-export did not write\n"
    "  -q, --quiet   no progress lines (file n of N)\n"
    "  --help        print this and exit\n";

// Returns the status instead of exiting, so that main can return it directly. The usage goes to
// the error output here, whereas --help prints it on standard output and returns 0.
int usage_error(const std::string& message) {
  std::cerr << "ps-export: " << message << "\n" << Usage;
  return UsageStatus;
}

bool parse_scale(std::string_view text, int& scale) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that is not part of the number, so the end check is
  // what refuses "4x"; empty or overflowing text sets the error. "0" and "17" parse but fail the
  // range. `scale` keeps its old value on failure.
  if (error != std::errc{} || end != text.data() + text.size() || value < 1 || value > MaxScale) return false;
  scale = value;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  ps_export::RunOptions options;
  std::vector<std::string> paths;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << Usage;
      return 0;
    }
    if (arg == "-q" || arg == "--quiet") {
      options.quiet = true;
    } else if (arg == "--colours" || arg == "--colors") {
      options.style.colours = true;
    } else if (arg == "--aspect") {
      options.style.aspect = true;
    } else if (arg == "--replace") {
      options.replace = true;
    } else if (arg == "--svg") {
      options.svg = true;
    } else if (arg == "--trace") {
      options.trace = true;
    } else if (arg == "--bdf") {
      options.bdf = true;
    } else if (arg == "--psf") {
      options.psf = true;
    } else if (arg == "--scale" || arg.rfind("--scale=", 0) == 0) {
      std::string value;
      if (arg == "--scale") {
        if (i + 1 >= argc) return usage_error("--scale needs a number");
        // Steps past the number so that the loop does not take it for a path; the check above
        // keeps this from reading the null pointer that ends argv.
        value = argv[++i];
      } else {
        // 8 is the length of "--scale=": "--scale=3" leaves "3", and "--scale=" leaves empty text,
        // which parse_scale refuses.
        value = arg.substr(8);
      }
      if (!parse_scale(value, options.style.scale)) return usage_error("--scale takes a whole number from 1 to 16");
    } else if (arg.size() > 1 && arg[0] == '-') {
      // A lone "-" is not an option and counts as a path; a path that begins with "-" has to be
      // given as "./-name".
      return usage_error("unknown option " + arg);
    } else {
      paths.push_back(arg);
    }
  }
  if (paths.size() != 2) return usage_error("give one INPUT and one OUTDIR");
  options.input = paths[0];
  options.out_dir = paths[1];
  return ps_export::run_export(options, std::cout, std::cerr);
}
