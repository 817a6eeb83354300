// Fuzz target: the page's key and mouse events as the browser host decodes them. The input is a
// run of events: a key going down (its KeyboardEvent.code and .key, any bytes, with Ctrl, Alt
// and repeat), a key going up, the page losing the focus, a pointer position in any numbers,
// and a button. The keyboard takes them all, and the pointer stays on the driver's screen.
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/support/fuzz_check.h"
#include "host/headless/headless_host.h"
#include "host/web/web_keys.h"
#include "pc/machine.h"
#include "services/mouse.h"

namespace {

struct Page {
  host::headless::HeadlessHost host{{}, ".", std::nullopt};
  pc::Machine machine{pc::MachineConfig{}, host};
};

// The next piece of the input: a length byte and that many bytes (fewer at the end).
std::string_view piece(const uint8_t* data, size_t size, size_t& at) {
  if (at >= size) return {};
  const size_t length = data[at++] % 24;
  const size_t taken = length < size - at ? length : size - at;
  const std::string_view text(reinterpret_cast<const char*>(data) + at, taken);
  at += taken;
  return text;
}

int16_t number(const uint8_t* data, size_t size, size_t& at) {
  uint16_t value = 0;
  for (int i = 0; i < 2 && at < size; ++i) value = static_cast<uint16_t>(value << 8 | data[at++]);
  return static_cast<int16_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::unique_ptr<Page> page = std::make_unique<Page>();
  pc::Machine& machine = page->machine;
  host::web::WebKeys keys(machine.keyboard());
  pc::MouseDriver& mouse = machine.mouse();
  for (size_t at = 0; at < size;) {
    const uint8_t event = data[at++];
    switch (event % 5) {
      case 0: {
        const std::string_view code = piece(data, size, at);
        const std::string_view key = piece(data, size, at);
        keys.key_down(code, key, (event & 0x10) != 0, (event & 0x20) != 0, (event & 0x40) != 0);
        break;
      }
      case 1:
        keys.key_up(piece(data, size, at));
        break;
      case 2:
        keys.release_all();
        break;
      case 3:
        mouse.move_to(number(data, size, at), number(data, size, at));
        break;
      case 4:
        mouse.set_button((event & 0x10) != 0 ? pc::mouse_button::right : pc::mouse_button::left, (event & 0x20) != 0);
        break;
    }
    const pc::MouseState state = mouse.state();
    FUZZ_REQUIRE(state.x >= 0 && state.x <= pc::MouseDriver::max_x && state.y >= 0 && state.y <= pc::MouseDriver::max_y);
  }
  keys.release_all();
  mouse.release_all();
  return 0;
}
