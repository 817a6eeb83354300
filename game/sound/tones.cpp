// Tones through the timer's channel 2 and the speaker gate at port 61h.
#include "game/sound/tones.h"

#include "game/game_state.h"
#include "game/sound/timing.h"
#include "services/constants.h"
#include "services/ports.h"

namespace {
// The game divides this figure by the frequency to get channel 2's count.
constexpr uint32_t tone_clock_hz = 1193180;
constexpr uint8_t channel2_square_wave = 0xB6;  // channel 2, low then high byte, mode 3, binary
constexpr uint8_t speaker_on_bits = 0x03;       // timer-2 gate and speaker data
}  // namespace

void tone(int16_t freq_hz, uint16_t duration) {
  if (sound_on != 1) return;
  if (freq_hz < 1) return;
  const uint8_t control = pc::inp(pc::port::system_control);
  pc::outp(pc::port::pit_command, channel2_square_wave);
  const uint32_t divisor = tone_clock_hz / static_cast<uint32_t>(freq_hz);
  pc::outp(pc::port::pit_channel2, static_cast<uint8_t>(divisor));
  pc::outp(pc::port::pit_channel2, static_cast<uint8_t>(divisor >> 8));
  pc::outp(pc::port::system_control, static_cast<uint8_t>(control | speaker_on_bits));
  delay(duration);
  pc::outp(pc::port::system_control, static_cast<uint8_t>(pc::inp(pc::port::system_control) & ~speaker_on_bits));
}

void wrong_answer_signal() {
  tone(100, 5);
  tone(150, 5);
  tone(120, 15);
}
