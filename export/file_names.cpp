// Safe output file names for the export (see file_names.h).
#include "export/file_names.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace ps_export {

namespace {

// Turns picture names into file stems in two stages: safe_stem cleans one name with no memory of
// others, and StemSet::take then makes the result differ from the stems it gave out before. The
// set stores lower-case forms while the caller gets the stem in its own case, so "Map" and "MAP"
// are never both handed out.
constexpr std::size_t MaxStemLength = 64;
constexpr std::array<const char*, 22> ReservedNames = {
    "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
    "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};

bool allowed(unsigned char c) { return std::isalnum(c) != 0 || c == ' ' || c == '-' || c == '_' || c == '(' || c == ')'; }

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::string safe_stem(const std::string& name) {
  std::string stem;
  for (char c : name) {
    const unsigned char byte = static_cast<unsigned char>(c);
    // The 0x80 test comes first so that the locale's isalnum never decides on a high byte; a
    // two-byte UTF-8 letter becomes "__".
    stem += byte < 0x80 && allowed(byte) ? c : '_';
  }
  const std::size_t first = stem.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  stem = stem.substr(first, stem.find_last_not_of(' ') - first + 1);
  // Cut to length, then the spaces the cut left at the end taken away too.
  if (stem.size() > MaxStemLength) stem.resize(MaxStemLength);
  stem.erase(stem.find_last_not_of(' ') + 1);
  std::string upper = stem;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (std::find_if(ReservedNames.begin(), ReservedNames.end(), [&](const char* r) { return upper == r; }) !=
      ReservedNames.end()) {
    stem = "_" + stem;
  }
  return stem;
}

bool StemSet::taken(const std::string& stem) const { return used_.count(lower(stem)) != 0; }

std::string StemSet::take(const std::string& name, const std::string& fallback, std::size_t number) {
  std::string stem = safe_stem(name);
  if (stem.empty()) stem = fallback + "-" + std::to_string(number);
  if (taken(stem)) stem += "-" + std::to_string(number);
  const std::string base = stem;
  // If "Map" is taken, number 7 gives "Map-7", then "Map-7-2", "Map-7-3" and so on. These endings
  // are added after safe_stem's cut, so the result can exceed MaxStemLength.
  for (std::size_t extra = 2; taken(stem); ++extra) stem = base + "-" + std::to_string(extra);
  used_.insert(lower(stem));
  return stem;
}

}  // namespace ps_export
