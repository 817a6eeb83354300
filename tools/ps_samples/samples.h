// The whole set of sample files for the viewer: one picture library of each kind with its
// names file, and one font of each kind.
#pragma once
#include <string>
#include <vector>

#include "ps_files.h"

namespace ps_samples {

struct SampleFile {
  std::string name;  // a DOS 8.3 name
  Bytes bytes;
};

std::vector<SampleFile> SampleFiles();

}  // namespace ps_samples
