// One run of ps-export: the inputs (a library, a font, or a folder of them) written into the
// output folder, with a progress line per file and a message for every damaged one.
#pragma once
#include <filesystem>
#include <iosfwd>

#include "export/bitmap_output.h"

namespace ps_export {

struct RunOptions {
  std::filesystem::path input;
  std::filesystem::path out_dir;
  Style style;
  bool svg = false;
  bool trace = false;  // each library picture traced into curves: .traced.svg and .traced.pdf
  bool bdf = false;    // a font also as a BDF font
  bool psf = false;    // a font also as a PSF2 console font
  bool quiet = false;
  bool replace = false;  // replace files in the output folder that no export wrote too
};

// Returns the exit status: 0 when every file was exported whole, 1 when any had a problem or any
// output could not be written (or would have replaced a file the export did not write).
// Progress goes to `progress`, problems to `problems`.
int run_export(const RunOptions& options, std::ostream& progress, std::ostream& problems);

}  // namespace ps_export
