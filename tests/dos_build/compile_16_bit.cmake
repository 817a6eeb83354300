# Compiles every source of the two programs (their thin hosted main files excepted) and a unit
# that includes all program-facing machine headers with g++ -m16 -ffreestanding.
file(GLOB_RECURSE sources ${SOURCE_DIR}/game/*.cpp ${SOURCE_DIR}/viewer/*.cpp)
list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
file(MAKE_DIRECTORY ${WORK_DIR})
set(headers_unit ${WORK_DIR}/program_headers.cpp)
file(WRITE ${headers_unit} "#include \"pc/far.h\"\n#include \"pc/ports.h\"\n#include \"pc/bios.h\"\n"
                           "#include \"pc/dos.h\"\n#include \"pc/mouse.h\"\n#include \"pc/soundkit.h\"\n"
                           "#include \"pc/constants.h\"\n")
list(APPEND sources ${headers_unit})
set(failed 0)
foreach(source ${sources})
  get_filename_component(name ${source} NAME_WE)
  string(MD5 tag ${source})
  execute_process(
    COMMAND ${CXX} -std=c++20 -m16 -ffreestanding -fno-exceptions -fno-rtti -nostdlib -fno-pic -fno-pie -Os
            -Wall -Wextra -I${SOURCE_DIR} -c ${source} -o ${WORK_DIR}/${name}_${tag}.o
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message("16-bit build of ${source} failed:\n${err}")
    set(failed 1)
  endif()
endforeach()
list(LENGTH sources count)
if(failed)
  message(FATAL_ERROR "some program sources do not build for 16-bit DOS")
endif()
message("${count} sources build for 16-bit DOS")
