// The video configuration query of the DOS build, found as a graphics library finds it: the
// display combination code (interrupt 10h, AX=1A00h) where a VGA or MCGA BIOS answers it, then
// the EGA information request, then the equipment word (interrupt 11h) and the Hercules
// card's vertical retrace bit for the rest.
#include "services/bios.h"
#include "services/ports.h"

#include "real_dos/registers.h"

namespace pc {

using namespace dos;  // the registers and the interrupt call

namespace {

constexpr uint16_t mono_status_port = 0x3BA;
constexpr uint8_t mono_retrace_bit = 0x80;
constexpr uint16_t retrace_samples = 0x8000;

// A Hercules card toggles bit 7 of its status port with each vertical retrace; an MDA does not.
bool hercules_present() {
  const uint8_t first = inp(mono_status_port) & mono_retrace_bit;
  for (uint16_t i = 0; i < retrace_samples; ++i) {
    if ((inp(mono_status_port) & mono_retrace_bit) != first) return true;
  }
  return false;
}

}  // namespace

VideoConfig query_video_config() {
  const uint8_t mode = bios_get_video_state().mode;
  const Registers combination = interrupt(vector::video_bios, registers_with(0x1A00));
  if (low_byte(combination.eax) == 0x1A) {
    switch (low_byte(combination.ebx)) {
      case 0x07:
      case 0x08: return {AdapterClass::vga, MonitorClass::analog_color, mode};
      case 0x0B:
      case 0x0C: return {AdapterClass::mcga, MonitorClass::analog_color, mode};
      default: break;
    }
  }
  const EgaInfo ega = bios_ega_info();
  if (ega.bh == 0) return {AdapterClass::ega, MonitorClass::enhanced_color, mode};
  if (ega.bh == 1) return {AdapterClass::ega, MonitorClass::mono, mode};
  const uint16_t equipment = word(interrupt(vector::equipment_list, registers_with(0)).eax);
  constexpr uint16_t initial_video_bits = 0x30;
  if ((equipment & initial_video_bits) != initial_video_bits) return {AdapterClass::cga, MonitorClass::color, mode};
  if (hercules_present()) return {AdapterClass::hercules, MonitorClass::mono, mode};
  return {AdapterClass::mda, MonitorClass::mono, mode};
}

}  // namespace pc
