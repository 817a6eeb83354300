// Writes the viewer's sample libraries and fonts into a folder (viewer/samples/ in the tree).
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "samples.h"

// Writes the files that SampleFiles returns into the given folder, replacing those of the same
// name, and stops with status 1 at the first that fails.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_ps_samples OUTPUT_DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  for (const ps_samples::SampleFile& file : ps_samples::SampleFiles()) {
    std::ofstream out(dir / file.name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.bytes.data()), static_cast<std::streamsize>(file.bytes.size()));
    // A stream that did not open is still in its failed state here.
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", (dir / file.name).string().c_str());
      return 1;
    }
  }
  return 0;
}
