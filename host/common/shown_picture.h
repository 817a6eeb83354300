// What a host last showed of the machine's picture: the adapter's change count, the mouse pointer
// and whether the display was in text mode. A window or a page draws a frame only when what it
// would show now differs from what it showed.
#pragma once
#include <cstdint>

#include "pc/machine.h"

namespace host {

struct ShownPicture {
  uint64_t change_count = ~uint64_t{0};  // nothing shown yet
  pc::MouseState mouse{};
  bool pointer_visible = false;
  bool text_mode = false;

  static ShownPicture of(pc::Machine& machine) {
    ShownPicture s;
    s.change_count = machine.adapter().change_count();
    s.mouse = machine.mouse().state();
    s.pointer_visible = machine.mouse().pointer_visible();
    s.text_mode = machine.adapter().text_mode();
    return s;
  }

  // A frame showing `now` would look different from this one.
  bool differs(const ShownPicture& now) const {
    return now.change_count != change_count || now.pointer_visible != pointer_visible ||
           (now.pointer_visible && (now.mouse.x != mouse.x || now.mouse.y != mouse.y));
  }
};

}  // namespace host
