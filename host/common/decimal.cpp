// The reader of decimal numbers in options (see decimal.h): the number's binary digits are found
// by doubling its decimal fraction, then rounded to a double's 53 as strtod rounds.
#include "host/common/decimal.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

namespace host {

namespace {

// An exponent is read up to this: beyond it no argument has the digits to bring the number back.
constexpr int64_t exponent_limit = 100'000'000'000'000'000;
// Where the point may stand, counted from the first digit that is not 0 (the number is
// 0.DIGITS x 10^place), for a number that can lie from least_decimal_min to most_decimal_max:
// below the lowest place it is under 10^-10, above the highest 10^10 or more.
constexpr int64_t lowest_place = -9;
constexpr int64_t highest_place = 10;
static_assert(least_decimal_min > 1e-10 && most_decimal_max < 1e10);
constexpr int mantissa_bits = 53;  // a double's, its leading one included

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Doubles the decimal fraction 0.DIGITS in place; gives what is carried into the units (0 or 1).
uint64_t double_fraction(std::string& digits) {
  int carry = 0;
  for (size_t i = digits.size(); i-- > 0;) {
    const int twice = (digits[i] - '0') * 2 + carry;
    digits[i] = static_cast<char>('0' + twice % 10);
    carry = twice / 10;
  }
  return static_cast<uint64_t>(carry);
}

}  // namespace

std::optional<double> decimal_in_range(std::string_view text, double min, double max) {
  std::string digits;  // every digit written, without the point
  int64_t place = -1;  // how many digits stand before the point
  size_t at = 0;
  for (; at < text.size(); ++at) {
    if (is_digit(text[at])) {
      digits += text[at];
    } else if (text[at] == '.' && place < 0) {
      place = static_cast<int64_t>(digits.size());
    } else {
      break;
    }
  }
  if (digits.empty()) return std::nullopt;
  if (place < 0) place = static_cast<int64_t>(digits.size());
  if (at < text.size()) {
    if (text[at] != 'e' && text[at] != 'E') return std::nullopt;
    ++at;
    const bool negative = at < text.size() && text[at] == '-';
    if (negative) ++at;
    if (at == text.size()) return std::nullopt;
    int64_t exponent = 0;
    for (; at < text.size(); ++at) {
      if (!is_digit(text[at])) return std::nullopt;
      exponent = std::min(exponent * 10 + (text[at] - '0'), exponent_limit);
    }
    place += negative ? -exponent : exponent;
  }

  // The number as 0.DIGITS x 10^place, without the zeros at either end of DIGITS.
  const size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return std::nullopt;  // zero, below every min
  digits.erase(0, first);
  place -= static_cast<int64_t>(first);
  digits.erase(digits.find_last_not_of('0') + 1);
  if (place < lowest_place || place > highest_place) return std::nullopt;

  // Its whole part (under 10^10) and its fraction's decimal digits.
  uint64_t whole = 0;
  std::string fraction;
  if (place > 0) {
    const auto whole_digits = static_cast<size_t>(place);
    for (size_t k = 0; k < whole_digits; ++k) {
      whole = whole * 10 + (k < digits.size() ? static_cast<uint64_t>(digits[k] - '0') : 0);
    }
    if (whole_digits < digits.size()) fraction = digits.substr(whole_digits);
  } else {
    fraction = std::string(static_cast<size_t>(-place), '0') + digits;
  }

  // The number's binary digits from its leading one: the double's 53 and one more to round by
  // (the number is 10^-10 or more, so the leading one comes within 34 fraction digits), and
  // whether anything is left below them.
  uint64_t bits = whole;
  int fraction_bits = 0;
  while (static_cast<int>(std::bit_width(bits)) < mantissa_bits + 1) {
    bits = bits * 2 + double_fraction(fraction);
    ++fraction_bits;
  }
  const bool rest = fraction.find_first_not_of('0') != std::string::npos;
  const bool half = (bits & 1) != 0;
  bits >>= 1;
  --fraction_bits;
  if (half && (rest || (bits & 1) != 0)) ++bits;  // above half way, or half way and odd
  const double value = std::ldexp(static_cast<double>(bits), -fraction_bits);
  if (value < min || value > max) return std::nullopt;
  return value;
}

}  // namespace host
