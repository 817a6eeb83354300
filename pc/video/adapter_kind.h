// The display adapters a user can choose for the machine.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace pc {

enum class AdapterKind : uint8_t { vga, ega, ega_mono, mcga, cga, hercules, mda };

std::optional<AdapterKind> adapter_kind_from_name(std::string_view name);
std::string_view adapter_kind_name(AdapterKind kind);

}  // namespace pc
