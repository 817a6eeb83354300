// The sound kit: plays a recording of 1-bit samples through the PC speaker. The caller puts the
// length in bytes in the word at 0000:04F6 and the buffer's segment in the word at 0000:04FA (the
// samples start at offset 0 there). Samples are played most significant bit first at
// 1193182 / 72 per second; the call returns when the whole recording has played. Keys pressed
// meanwhile are kept and arrive afterwards; the tick count has moved on by the playing time.
#pragma once

namespace pc {

void play_samples();

}  // namespace pc
