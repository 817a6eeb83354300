// HOISTEL.EXE: the game, run on the real machine's services.
#include "real_dos/entry.h"
#include "game/entry.h"

int dos_program_main(int argc, char** argv) { return hoistel_main(argc, argv); }
