// The sound kit of the DOS build: reads the recording's length and segment from the
// inter-application area and plays it on the timer interrupt (real_dos/soundkit_player.S).
#include "services/soundkit.h"

#include "services/constants.h"
#include "services/far.h"

extern "C" void soundkit_play(uint32_t segment, uint32_t length);

namespace pc {

namespace {
constexpr FarPtr length_word{0, low_memory::intra_app_area + 6};   // 0000:04F6
constexpr FarPtr segment_word{0, low_memory::intra_app_area + 10};  // 0000:04FA
}  // namespace

void play_samples() {
  const uint16_t length = peekw(length_word);
  if (length == 0) return;
  soundkit_play(peekw(segment_word), length);
}

}  // namespace pc
