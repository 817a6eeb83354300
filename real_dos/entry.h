// The program a DOS executable runs: each executable's own file defines it (real_dos/hoistel.cpp,
// real_dos/psdisp.cpp); real_dos/entry.cpp calls it with the arguments of the command tail.
#pragma once

int dos_program_main(int argc, char** argv);
