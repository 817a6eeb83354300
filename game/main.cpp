// The executable hoistel: hands the command line to the machine, which runs the game on it.
#include "game/entry.h"
#include "host/common/launcher.h"

int main(int argc, char** argv) { return host::launch(argc, argv, &hoistel_main); }
