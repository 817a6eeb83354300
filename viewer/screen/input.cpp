// Keyboard and mouse input: reading the BIOS keyboard buffer without waiting, finding the mouse
// driver, turning mouse motion into steps, and waiting for the next key.
#include "viewer/screen/input.h"

#include "services/bios.h"
#include "services/far.h"
#include "services/mouse.h"
#include "viewer/screen/text_utils.h"

uint16_t LastKey = 0;
bool MousePresent = false;
uint16_t MouseButtons = 0;
int16_t MouseAccumulatorX = 0;
int16_t MouseAccumulatorY = 0;
int16_t MouseStepX = 0;
int16_t MouseStepY = 0;

namespace {

// Interrupt vector 33h in the interrupt table: its offset word, then its segment word.
constexpr pc::FarPtr MouseVectorOffset{0x0000, 0x00CC};
constexpr pc::FarPtr MouseVectorSegment{0x0000, 0x00CE};
constexpr uint8_t IretInstruction = 0xCF;
constexpr uint16_t ButtonBits = pc::mouse_button::left | pc::mouse_button::right;
constexpr uint16_t SpaceScanCode = 0x39;
constexpr uint16_t ScanCodeBits = 0xFF00;

// One step of the axis toward the accumulated motion, which then loses the step's counts.
int16_t TakeStep(int16_t& accumulator, int16_t counts_per_step) {
  const int16_t step = SignOf(static_cast<int16_t>(accumulator / counts_per_step));
  accumulator = static_cast<int16_t>(accumulator - counts_per_step * step);
  return step;
}

void WaitForButtonRelease() {
  do {
    PollMouse();
  } while (MouseButtons != 0);
}

int16_t Magnitude(int16_t step) { return step < 0 ? static_cast<int16_t>(-step) : step; }

// The key a poll of the mouse gives, or 0.
uint16_t MouseKey() {
  PollMouse();
  if ((MouseButtons & pc::mouse_button::left) != 0) {
    WaitForButtonRelease();
    return KeyEnter;
  }
  if ((MouseButtons & pc::mouse_button::right) != 0) {
    WaitForButtonRelease();
    return KeyEsc;
  }
  if (MouseStepX == 0 && MouseStepY == 0) return 0;
  if (Magnitude(MouseStepX) > Magnitude(MouseStepY)) return MouseStepX > 0 ? KeyRight : KeyLeft;
  return MouseStepY > 0 ? KeyDown : KeyUp;
}

}  // namespace

bool MouseDriverInstalled() {
  const pc::FarPtr handler{pc::peekw(MouseVectorSegment), pc::peekw(MouseVectorOffset)};
  if (handler.seg == 0 && handler.off == 0) return false;
  return pc::peekb(handler) != IretInstruction;
}

void InitInput() {
  LastKey = 0;
  MouseButtons = 0;
  MouseStepX = 0;
  MouseStepY = 0;
  MousePresent = MouseDriverInstalled();
  if (MousePresent) PollMouse();
  MouseAccumulatorX = 0;
  MouseAccumulatorY = 0;
}

uint16_t ReadKeyNow() {
  uint16_t key_word = 0;
  if (!pc::bios_key_peek(key_word)) return 0;
  return pc::bios_key_read();
}

void PollMouse() {
  MouseButtons = pc::mouse_get_state().buttons & ButtonBits;
  const pc::MouseMotion motion = pc::mouse_get_motion();
  MouseAccumulatorX = static_cast<int16_t>(MouseAccumulatorX + motion.dx);
  MouseAccumulatorY = static_cast<int16_t>(MouseAccumulatorY + motion.dy);
  MouseStepX = TakeStep(MouseAccumulatorX, MouseCountsPerStepX);
  MouseStepY = TakeStep(MouseAccumulatorY, MouseCountsPerStepY);
}

void GetKey() {
  do {
    LastKey = ReadKeyNow();
    if (LastKey == 0 && MousePresent) LastKey = MouseKey();
  } while (LastKey == 0);
  if ((LastKey >> 8) > SpaceScanCode) LastKey &= ScanCodeBits;
}
