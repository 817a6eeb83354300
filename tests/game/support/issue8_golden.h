// Whole screens of the play modes compared with reviewed golden images.
#pragma once
#include <string>

#include "pc/video/adapter.h"

namespace game_test {

// Writes the frame to <build>/tests/game/snapshots/<name>.png and expects it to match
// tests/game/golden/<name>.png pixel for pixel (name may hold a folder: "8/type_card"). With
// SUITE_UPDATE_GOLDEN=1 in the environment the frame first becomes the golden image: look at the
// snapshot before doing that.
void expect_golden_frame(const pc::Frame& frame, const std::string& name);

}  // namespace game_test
