// Writes the alpha file "alpha.qav" (large-letter glyphs) to the path given on the command line.
#include <cstdio>
#include <exception>

#include "tools/alpha/alpha_file.h"
#include "tools/imaging/file_bytes.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_alpha_file OUTPUT\n");
    return 2;
  }
  try {
    if (!data_tools::write_file_bytes(argv[1], data_tools::build_alpha_file())) {
      std::fprintf(stderr, "make_alpha_file: cannot write %s\n", argv[1]);
      return 1;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "make_alpha_file: %s\n", error.what());
    return 1;
  }
  return 0;
}
