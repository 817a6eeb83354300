# Writes the build's version into a C++ source at every build: the project's version from CMake,
# with `git describe` of the source tree beside it when the tree is a git checkout. The file is
# rewritten only when the text changes, so an unchanged tree rebuilds nothing.
#   cmake -DSOURCE_DIR=... -DOUT=... -DVERSION=... -P write_version.cmake
set(text "${VERSION}")
find_program(GIT git)
if(GIT AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND "${GIT}" describe --tags --always --dirty WORKING_DIRECTORY "${SOURCE_DIR}"
                  OUTPUT_VARIABLE described OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(NOT failed AND described)
    set(text "${VERSION} (${described})")
  endif()
endif()
set(content "// Written by host/common/write_version.cmake at build time.\n#include \"host/common/version.h\"\n\nconst char* host::suite_version() { return \"${text}\"; }\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL content)
  file(WRITE "${OUT}" "${content}")
endif()
