// Safe output file names for the export: picture names made fit for any host's file system,
// numbered when they repeat or are empty.
#pragma once
#include <cstddef>
#include <string>
#include <unordered_set>

namespace ps_export {

// The name with every character other than letters, digits, space, "-", "_", "(" and ")"
// replaced by "_" (so no "/", "\", "." or control character survives), spaces at its ends taken
// away, at most 64 characters, and names a DOS-derived system reserves (CON, NUL, COM1, ...)
// prefixed with "_". Empty when nothing is left.
std::string safe_stem(const std::string& name);

// Hands out file stems that no earlier one equals, compared without regard to case.
class StemSet {
 public:
  // The safe stem of `name`; `fallback` + "-" + number when that is empty; the number (and then a
  // counter) appended when the stem is taken already.
  std::string take(const std::string& name, const std::string& fallback, std::size_t number);

 private:
  bool taken(const std::string& stem) const;
  std::unordered_set<std::string> used_;
};

}  // namespace ps_export
