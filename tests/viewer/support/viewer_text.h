// The viewer's texts and names as the tests write and read them, the CGA colours its screens are
// checked in, and the folder of the suite's sources.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "viewer/browser.h"
#include "viewer/screen/text_utils.h"

namespace viewer_app_test {

inline Text TextOf(const std::string& s) {
  Text text;
  for (char c : s) AppendChar(text, c);
  return text;
}
inline std::string StringOf(const Text& text) { return std::string(text.chars, text.length); }
inline std::string StringOf(const ShortName& name) { return std::string(name.chars, name.length); }

// Palette indices of the viewer's CGA screens.
constexpr uint8_t Black = 0;
constexpr uint8_t Red = 2;
constexpr uint8_t White = 3;

inline const std::filesystem::path SourceDir = SUITE_SOURCE_DIR;

}  // namespace viewer_app_test
