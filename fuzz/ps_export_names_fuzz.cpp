// Fuzz target: ps-export's output names. The input is a list of picture names, one a line (a
// names file's 16 bytes hold any bytes); each is made a safe stem and handed out by a StemSet as
// the export does for one folder: every stem is a plain file name that no other stem equals,
// compared without regard to case.
#include <cctype>
#include <set>
#include <string>

#include "export/file_names.h"
#include "fuzz/support/fuzz_check.h"

namespace {

constexpr size_t most_names = 256;
constexpr size_t longest_safe_stem = 65;  // 64 characters and a "_" before a reserved name

bool plain_file_name(const std::string& stem) {
  if (stem.empty() || stem.front() == ' ' || stem.back() == ' ') return false;
  for (char c : stem) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte >= 0x80 || !(std::isalnum(byte) != 0 || c == ' ' || c == '-' || c == '_' || c == '(' || c == ')')) return false;
  }
  return true;
}

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  ps_export::StemSet stems;
  std::set<std::string> handed_out;
  size_t start = 0;
  for (size_t number = 1; number <= most_names && start <= input.size(); ++number) {
    size_t end = input.find('\n', start);
    if (end == std::string::npos) end = input.size();
    const std::string name = input.substr(start, end - start);
    start = end + 1;

    const std::string safe = ps_export::safe_stem(name);
    FUZZ_REQUIRE(safe.empty() || plain_file_name(safe));
    FUZZ_REQUIRE(safe.size() <= longest_safe_stem);
    FUZZ_REQUIRE(ps_export::safe_stem(safe) == safe || safe.front() == '_');

    const std::string stem = stems.take(name, "picture", number);
    FUZZ_REQUIRE(plain_file_name(stem));
    FUZZ_REQUIRE(handed_out.insert(lower(stem)).second);
  }
  return 0;
}
