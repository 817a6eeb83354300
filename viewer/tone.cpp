// Speaker tones: timer channel 2 in square-wave mode drives the speaker while port 61h lets it
// through; the wait is the BIOS wait service.
#include "viewer/tone.h"

#include "services/bios.h"
#include "services/constants.h"
#include "services/ports.h"

namespace {

constexpr uint8_t Channel2SquareWave = 0xB6;  // channel 2, low then high byte, mode 3, binary
constexpr uint8_t SpeakerBits = 0x03;          // timer-2 gate and speaker data

}  // namespace

void PlayTone(uint16_t freq_hz, uint32_t duration_us) {
  if (freq_hz == 0) return;
  constexpr uint32_t LargestDivisor = 0xFFFF;  // the lowest tone channel 2 can make, about 18 Hz
  const uint32_t count = pc::pit_clock_hz / freq_hz;
  const uint16_t divisor = static_cast<uint16_t>(count > LargestDivisor ? LargestDivisor : count);
  pc::outp(pc::port::pit_command, Channel2SquareWave);
  pc::outp(pc::port::pit_channel2, static_cast<uint8_t>(divisor & 0xFF));
  pc::outp(pc::port::pit_channel2, static_cast<uint8_t>(divisor >> 8));
  pc::outp(pc::port::system_control, static_cast<uint8_t>(pc::inp(pc::port::system_control) | SpeakerBits));
  pc::bios_wait_us(duration_us);
  pc::outp(pc::port::system_control, static_cast<uint8_t>(pc::inp(pc::port::system_control) & ~SpeakerBits));
}

void Beep() { PlayTone(BeepFreqHz, BeepDurationUs); }
