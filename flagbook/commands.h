// The flagbook command line: chart, hoist and check, their options, --help and --version.
#pragma once

namespace flagbook {

constexpr int status_done = 0;
constexpr int status_problem = 1;       // check found a problem, or a file could not be read or written
constexpr int status_bad_command = 2;   // the command line was refused

int flagbook_main(int argc, char** argv);

}  // namespace flagbook
