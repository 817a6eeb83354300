// PSDISP.EXE: the viewer, run on the real machine's services.
#include "real_dos/entry.h"
#include "viewer/viewer_main.h"

int dos_program_main(int argc, char** argv) { return psdisplay_main(argc, argv); }
