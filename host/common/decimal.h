// The hosts' reader of a decimal number in an option (--pc-timeout's seconds): the double nearest
// the number written, as the C library's strtod gives it, found with whole numbers alone (the
// browser build's C library reads decimals with long doubles done in software, some 15 KB of code).
#pragma once
#include <optional>
#include <string_view>

namespace host {

// The smallest `min` and largest `max` that decimal_in_range takes.
constexpr double least_decimal_min = 1e-9;
constexpr double most_decimal_max = 1e9;

// Reads the whole of `text` as a decimal number: digits with at most one '.' among them (at least
// one digit), then optionally 'e' or 'E', a '-' or not, and digits. Gives the double nearest its
// value (of two as near, the one with the even last bit), when that lies from `min` to `max`
// (least_decimal_min <= min <= max <= most_decimal_max); nothing for any other text or value.
std::optional<double> decimal_in_range(std::string_view text, double min, double max);

}  // namespace host
