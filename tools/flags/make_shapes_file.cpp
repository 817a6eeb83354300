// Writes the shapes file "shapes.qav" (flag pictures) to the path given on the command line.
#include <cstdio>
#include <exception>

#include "tools/flags/shapes_file.h"
#include "tools/imaging/file_bytes.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_shapes_file OUTPUT\n");
    return 2;
  }
  try {
    if (!data_tools::write_file_bytes(argv[1], data_tools::build_shapes_file())) {
      std::fprintf(stderr, "make_shapes_file: cannot write %s\n", argv[1]);
      return 1;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "make_shapes_file: %s\n", error.what());
    return 1;
  }
  return 0;
}
