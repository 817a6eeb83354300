// The version of this build, as --version prints it.
#pragma once

namespace host {

// The project's version, followed by `git describe` of the tree it was built from when known.
const char* suite_version();

}  // namespace host
