// The reader of decimal numbers in options against the C library's strtod, the rule it keeps: the
// same texts taken, the same double for each, ties between two doubles included.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "host/common/decimal.h"
#include "host/common/options.h"

namespace host {
namespace {

// The rule as strtod gives it: the whole text an unsigned decimal (no spaces, '+' or hex), its
// double finite and in the range.
std::optional<double> by_strtod(const std::string& text, double min, double max) {
  if (text.empty() || text.find_first_of(" \t\n\v\f\r+xX") != std::string::npos) return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(v) || v < min || v > max) return std::nullopt;
  return v;
}

// printf's "e+06" as an option writes it, "e06".
std::string without_plus(std::string text) {
  if (const size_t plus = text.find('+'); plus != std::string::npos) text.erase(plus, 1);
  return text;
}

void expect_as_strtod(const std::string& text, double min = min_timeout_s, double max = max_timeout_s) {
  const std::optional<double> expected = by_strtod(text, min, max);
  const std::optional<double> read = decimal_in_range(text, min, max);
  ASSERT_EQ(read.has_value(), expected.has_value()) << '"' << text << '"';
  if (expected) {
    EXPECT_EQ(std::memcmp(&*read, &*expected, sizeof(double)), 0)
        << '"' << text << "\": " << std::hexfloat << *read << " where strtod gives " << *expected;
  }
}

TEST(DecimalInRange, TakesAndRefusesTheTextsStrtodDoes) {
  const char* texts[] = {
      // taken
      "1", "0.001", "1000000", "1e6", "1E6", "1e-3", "10e-4", "0.5e1", ".5", "5.", "5.e1", "000000.5",
      "0.00100", "2.25", "120", "600", "0.1", "0.3", "999999.99999999999", "1000000.00000000001",
      "0.000999999999999999999999999", "0.0009999999999999999",
      // refused: not a number as a whole
      "", ".", "e5", "5e", "5e-", "1e+3", "+1", " 1", "1 ", "0x10", "1.2.3", "1e3.5", "1,5", "1e3e3", "5ee1",
      "inf", "infinity", "nan", "nan(1)", "-inf", "1\x01",
      // refused: out of the range
      "0", "0e0", "000", "-0", "-1", "-0.5", "0.000999", "1000000.1", "1e7", "1e300", "1e400", "1e-9", "1e-400",
      "1e100000000000000000000", "1e-100000000000000000000",
  };
  for (const char* text : texts) expect_as_strtod(text);
  // A number whose digits or exponent run far out and bring it back into the range.
  expect_as_strtod("0." + std::string(100000, '0') + "25e100001");
  expect_as_strtod("25" + std::string(100000, '0') + "e-100001");
  expect_as_strtod("1." + std::string(5000, '3'));
  expect_as_strtod("1e1" + std::string(30, '0'), 1e-9, 1e9);
}

// Half way between two doubles the even one wins; the least digit more or less decides it.
TEST(DecimalInRange, RoundsTiesToEvenAndAnythingPastHalfWayUp) {
  std::mt19937_64 random(24);
  std::uniform_real_distribution<double> magnitude(-3.0, 6.0);
  for (int i = 0; i < 2000; ++i) {
    const double low = std::pow(10.0, magnitude(random));
    const double high = std::nextafter(low, 2 * low);
    const long double middle = (static_cast<long double>(low) + static_cast<long double>(high)) / 2;
    char exact[200];  // the middle's decimal digits in full (64 bits below the point at most)
    std::snprintf(exact, sizeof exact, "%.80Lf", middle);
    std::string text = exact;
    text.erase(text.find_last_not_of('0') + 1);
    expect_as_strtod(text);
    expect_as_strtod(text + "0000000000000000000001");
    std::string below = text;  // the middle less one in its last digit
    for (size_t k = below.size(); k-- > 0;) {
      if (below[k] == '.') continue;
      if (below[k] != '0') {
        --below[k];
        break;
      }
      below[k] = '9';
    }
    expect_as_strtod(below);
  }
}

// Numbers as people and programs write them: shortest forms, every digit, and exponents.
TEST(DecimalInRange, ReadsEveryDoubleOfTheRangeBackAsStrtodDoes) {
  std::mt19937_64 random(16);
  std::uniform_real_distribution<double> magnitude(-4.0, 7.0);
  std::uniform_int_distribution<int> digits(1, 25);
  for (int i = 0; i < 5000; ++i) {
    const double v = std::pow(10.0, magnitude(random));
    char text[100];
    std::snprintf(text, sizeof text, "%.*g", digits(random), v);
    expect_as_strtod(without_plus(text));
    std::snprintf(text, sizeof text, "%.*e", digits(random), v);
    expect_as_strtod(without_plus(text));
    std::snprintf(text, sizeof text, "%.*f", digits(random), v);
    expect_as_strtod(text);
  }
}

}  // namespace
}  // namespace host
