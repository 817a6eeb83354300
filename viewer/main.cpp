// The executable psdisplay: hands the command line to the machine, which runs the viewer on it.
#include "host/common/launcher.h"
#include "viewer/viewer_main.h"

int main(int argc, char** argv) { return host::launch(argc, argv, &psdisplay_main); }
