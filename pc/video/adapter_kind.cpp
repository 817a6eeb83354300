// Names of the adapter kinds, as the machine's --pc-adapter option spells them.
#include "pc/video/adapter_kind.h"

#include <array>
#include <utility>

namespace pc {

namespace {
// One table serves both directions: each lookup scans it in order, by name or by kind, so a kind
// without a row here has no spelling at all.
constexpr std::array<std::pair<std::string_view, AdapterKind>, 7> kind_names{{
    {"vga", AdapterKind::vga},
    {"ega", AdapterKind::ega},
    {"ega-mono", AdapterKind::ega_mono},
    {"mcga", AdapterKind::mcga},
    {"cga", AdapterKind::cga},
    {"hercules", AdapterKind::hercules},
    {"mda", AdapterKind::mda},
}};
}  // namespace

std::optional<AdapterKind> adapter_kind_from_name(std::string_view name) {
  for (const auto& [n, kind] : kind_names) {
    // The match is exact and case-sensitive: "VGA" gives nullopt.
    if (n == name) return kind;
  }
  return std::nullopt;
}

std::string_view adapter_kind_name(AdapterKind kind) {
  for (const auto& [n, k] : kind_names) {
    if (k == kind) return n;
  }
  // Reached only for a value without a row.
  return "?";
}

}  // namespace pc
