// Fuzz target: DOS file names. The input is read as a name a program wrote, as a pattern, and as
// a host directory's names (one a line), which get their 8.3 and ~N short names.
#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/support/fuzz_check.h"
#include "pc/kernel/short_names.h"

using namespace pc::dos_names;

namespace {

// The lines of `text` that could be names in a host directory.
std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\n') {
      const std::string_view line = text.substr(start, i - start);
      // What a host directory can hold: no empty name, no "." or "..", no '/' or zero byte.
      if (!line.empty() && line != "." && line != ".." && line.find_first_of(std::string_view("/\0", 2)) == line.npos) {
        lines.emplace_back(line);
      }
      start = i + 1;
    }
  }
  return lines;
}

// A stored name written out and parsed again is the same name.
void require_round_trip(const StoredName& name) {
  const std::optional<StoredName> again = parse_name(display_name(name), false);
  FUZZ_REQUIRE(again.has_value() && *again == name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  // A name and a pattern, split at the first zero byte.
  const size_t split = std::min(text.find('\0'), text.size());
  const std::string_view name_text = text.substr(0, split);
  const std::string_view pattern_text = split < text.size() ? text.substr(split + 1) : text;
  const std::optional<StoredName> name = parse_name(name_text, false);
  const std::optional<StoredName> pattern = parse_name(pattern_text, true);
  if (name) {
    for (uint8_t c : *name) FUZZ_REQUIRE(c == ' ' || c == '.' || is_name_char(c));
    FUZZ_REQUIRE(matches(*name, *name));
  }
  if (name && pattern) (void)matches(*pattern, *name);

  // Host names: code page 437 and back, the exact name, the stem and its numbered names.
  const Cp437Text cp437 = host_to_cp437(text);
  const std::string host_again = cp437_to_host(cp437.text);
  if (cp437.exact) FUZZ_REQUIRE(host_again == text);
  if (const std::optional<StoredName> exact = exact_name(text)) require_round_trip(*exact);
  const ShortStem stem = short_stem(text);
  FUZZ_REQUIRE(stem.base.size() <= short_stem_length && stem.extension.size() <= extension_length);
  const unsigned number = size > 0 ? 1u + data[0] * 4099u : 1u;
  require_round_trip(numbered_name(stem, number));

  // A directory of these names (the first 16: more only repeat the same steps): each gets a
  // name of its own.
  std::vector<std::string> listing = lines_of(text);
  constexpr size_t listing_max = 16;
  if (listing.size() > listing_max) listing.resize(listing_max);
  std::sort(listing.begin(), listing.end());
  listing.erase(std::unique(listing.begin(), listing.end()), listing.end());
  const std::vector<StoredName> assigned = assign_names(listing);
  FUZZ_REQUIRE(assigned.size() == listing.size());
  std::set<StoredName> distinct;
  for (const StoredName& n : assigned) {
    require_round_trip(n);
    distinct.insert(n);
  }
  FUZZ_REQUIRE(distinct.size() == assigned.size());
  return 0;
}
