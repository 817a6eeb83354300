// The video mode of the viewer: the EGA test at start-up, and setting a mode with the fallback
// to mode 5 on a CGA and the palette that makes the four colours black, cyan, red and grey.
#include "services/bios.h"
#include "viewer/screen/screen.h"
#include "viewer/screen/text_state.h"

bool EgaPresent = false;

namespace {

constexpr uint8_t CgaFourColorMode = 4;
// Mode 4 with the colour burst off: on a CGA its palette is cyan, red and white.
constexpr uint8_t CgaAlternateMode = 5;
constexpr uint8_t EgaNotAnswered = 0xFF;
constexpr uint8_t KeepPalette = 255;

}  // namespace

void InitScreen() {
  EgaPresent = pc::bios_ega_info().bh != EgaNotAnswered;
  ResetTextState();
}

void SetScreenMode(uint8_t mode, uint8_t palette_flag) {
  if (mode == CgaFourColorMode && !EgaPresent) mode = CgaAlternateMode;
  pc::bios_set_video_mode(mode);
  if (palette_flag != KeepPalette && EgaPresent) {
    for (uint8_t reg = 0; reg < 4; ++reg) pc::bios_set_palette_register(reg, ViewerPaletteColors[reg]);
  }
}
