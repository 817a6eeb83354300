// Placeholder until the function-key windows are written: no window opens and quitting is
// never confirmed.
#include "game/shell/function_key_menus.h"

int16_t handle_function_key(uint8_t key) {
  (void)key;
  return 0;
}
