// The screen unit tests' machine: running test code as the program, and screen read-back.
#include "tests/viewer_screen/support/viewer_machine.h"

#include "services/constants.h"

namespace viewer_test {

namespace {

// Runs test code as a program on the simulated machine and reads or writes its four-colour screen
// directly in display memory. run_program is given a plain function, which cannot carry a closure,
// so RunAsProgram leaves the body in this pointer and RunBody calls it from there. The pixel
// functions share one address and one shift calculation, so reading and writing agree on the
// layout.
const std::function<void()>* g_body = nullptr;

int RunBody(int, char**) {
  (*g_body)();
  return 0;
}

// Even lines start at offset 0 and odd ones at 8192, with 80 bytes a line and four pixels a byte:
// (5, 3) is at 8192 + 80 + 1 = 8273. Coordinates are not checked, so x must be 0-319 and y 0-199.
uint32_t PixelAddress(int x, int y) {
  const uint32_t screen = static_cast<uint32_t>(pc::segment::cga_memory) << 4;
  return screen + static_cast<uint32_t>(8192 * (y % 2) + 80 * (y / 2) + x / 4);
}

// The leftmost pixel of a byte is in the top two bits: x % 4 of 0 gives shift 6, and 3 gives shift
// 0.
int PixelShift(int x) { return 2 * (3 - x % 4); }

}  // namespace

ViewerMachine::ViewerMachine(pc::MachineConfig config) : machine_(config, host_) {}

void RunAsProgram(pc::Machine& machine, const std::function<void()>& body) {
  // Kept and put back afterwards, so that a body may itself call RunAsProgram.
  const std::function<void()>* outer = g_body;
  g_body = &body;
  char name[] = "psdisplay";
  char* argv[] = {name, nullptr};
  pc::run_program(machine, RunBody, 1, argv);
  g_body = outer;
}

uint8_t ScreenPixel(pc::Machine& machine, int x, int y) {
  return static_cast<uint8_t>((machine.memory().read8(PixelAddress(x, y)) >> PixelShift(x)) & 3);
}

void ViewerMachine::Run(const std::function<void()>& body) { RunAsProgram(machine_, body); }

void ViewerMachine::StartGraphics() {
  Run([] {
    InitScreen();
    SetScreenMode(4, 1);
  });
}

uint8_t ViewerMachine::Pixel(int x, int y) { return ScreenPixel(machine_, x, y); }

void ViewerMachine::SetPixel(int x, int y, uint8_t color) {
  const uint32_t at = PixelAddress(x, y);
  const int shift = PixelShift(x);
  const uint8_t old = machine_.memory().read8(at);
  // Replaces two bits and keeps the other three pixels of the byte; only the low two bits of the
  // colour count.
  machine_.memory().write8(at, static_cast<uint8_t>((old & ~(3 << shift)) | ((color & 3) << shift)));
}

void ViewerMachine::FillScreen(uint8_t color) {
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) SetPixel(x, y, color);
  }
}

std::vector<std::string> ViewerMachine::Region(int left, int top, int right, int bottom) {
  std::vector<std::string> lines;
  // Both the bottom line and the right column are included.
  for (int y = top; y <= bottom; ++y) {
    std::string line;
    for (int x = left; x <= right; ++x) line += static_cast<char>('0' + Pixel(x, y));
    lines.push_back(line);
  }
  return lines;
}

Text TextOf(const std::string& characters) {
  Text text;
  for (char c : characters) AppendChar(text, c);
  return text;
}

// Goes by the stored length, so characters with code 0 are kept.
std::string StringOf(const Text& text) { return std::string(text.chars, text.length); }

}  // namespace viewer_test
