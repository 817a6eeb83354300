// A machine for the viewer's screen unit tests: runs a piece of test code as the program, so
// that the unit reaches the machine through the program services, and reads the 320 x 200
// four-colour screen back out of display memory.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "tests/pc/support/test_host.h"
#include "viewer/screen/screen.h"

namespace viewer_test {

// A test host that can act on the machine while the program polls, as a user would between
// two polls (release a button, move the mouse).
class ScriptedHost : public pc::test::TestHost {
 public:
  void idle() override {
    TestHost::idle();
    if (on_idle) on_idle();
  }
  std::function<void()> on_idle;
};

// Runs `body` as the program on `machine`, so that code under test reaches the machine through
// the program services.
void RunAsProgram(pc::Machine& machine, const std::function<void()>& body);
// The colour (0-3) of pixel (x, y) of the 320 x 200 four-colour screen, straight from display
// memory.
uint8_t ScreenPixel(pc::Machine& machine, int x, int y);

class ViewerMachine {
 public:
  explicit ViewerMachine(pc::MachineConfig config = {});

  pc::Machine& machine() { return machine_; }
  ScriptedHost& host() { return host_; }

  // Runs `body` as the program on this machine.
  void Run(const std::function<void()>& body);
  // Runs InitScreen and SetScreenMode(4, 1) as the viewer's start-up does.
  void StartGraphics();

  // The colour (0-3) of screen pixel (x, y), and setting it, straight in display memory.
  uint8_t Pixel(int x, int y);
  void SetPixel(int x, int y, uint8_t color);
  void FillScreen(uint8_t color);
  // A region as text, one string a line, one digit (the colour) a pixel.
  std::vector<std::string> Region(int left, int top, int right, int bottom);

 private:
  ScriptedHost host_;
  pc::Machine machine_;
};

// Text from a string that may hold code 0.
Text TextOf(const std::string& characters);
std::string StringOf(const Text& text);

// Far memory for test images and bitmaps, in conventional memory that nothing else uses.
constexpr pc::FarPtr ScratchMemory{0x5000, 0x0000};

}  // namespace viewer_test
