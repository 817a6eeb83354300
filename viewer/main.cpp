// The executable psdisplay: hands the command line to the machine, which runs the viewer on it.
#include "host/common/launcher.h"
#include "viewer/viewer_main.h"

namespace {

// The usage text and main only describe the program to the launcher; the viewing is done in
// psdisplay_main, which is handed over by address and not called here.
const char* const usage =
    "The viewer takes no options of its own. It lists the PS picture libraries (.DAT .POG .PNG\n"
    ".SHP) and PS fonts (.PFN .PNF) of the folder it starts in, with its folders and drives.\n"
    "Keys: arrows, Home, End, PgUp and PgDn move; Enter opens; Esc goes back and, in the list,\n"
    "ends the viewer. Mouse: moving gives arrows, the left button is Enter, the right one Esc.\n"
    "Sample libraries are installed in the folder 'samples' of the installed data.\n";

}  // namespace

int main(int argc, char** argv) {
  // This record is local to main, so it lasts until launch returns, whose result becomes the exit
  // status.
  const host::Program program{.name = "psdisplay",
                              .main = &psdisplay_main,
                              .summary = "A viewer of PS picture libraries and PS fonts.",
                              .usage = usage};
  return host::launch(argc, argv, program);
}
