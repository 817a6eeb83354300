// The executable flagbook. At the end it gives back what cairo and fontconfig keep for the life of
// the process, so that a leak checker sees only what the command itself forgot.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include "flagbook/commands.h"

int main(int argc, char** argv) {
  const int status = flagbook::flagbook_main(argc, argv);
  cairo_debug_reset_static_data();
  FcFini();
  return status;
}
