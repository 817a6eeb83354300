// The executable flagbook.
#include "flagbook/commands.h"

int main(int argc, char** argv) { return flagbook::flagbook_main(argc, argv); }
