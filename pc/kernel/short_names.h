// DOS file names as pure functions: the 11-character directory form of an 8.3 name, the
// characters DOS allows, code page 437 upper case, parsing of names and wildcard patterns, and
// the short names (NAME~N.EXT) given to host names that do not fit 8.3.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace pc::dos_names {

constexpr size_t base_length = 8;
constexpr size_t extension_length = 3;
constexpr size_t stored_length = base_length + extension_length;
constexpr size_t short_stem_length = 6;  // characters of a long name kept before "~N"

// A name as a directory entry holds it: base and extension, each blank-padded, upper case,
// code page 437; '?' stands for any character in a pattern.
using StoredName = std::array<uint8_t, stored_length>;

// The names of the two entries every subdirectory begins with.
StoredName dot_name();
StoredName dot_dot_name();

// DOS's upper case for code page 437: a-z and the accented letters, as the country table has them.
uint8_t upper_case(uint8_t c);

// Whether `c` may stand in a file name (a dot only separates base and extension).
bool is_name_char(uint8_t c);

// A UTF-8 host name in code page 437. `exact` is false when some character has no code page 437
// form (it became '_') or the bytes were not UTF-8.
struct Cp437Text {
  std::string text;
  bool exact = true;
};
Cp437Text host_to_cp437(std::string_view utf8);
// A code page 437 name as UTF-8 for the host.
std::string cp437_to_host(std::string_view cp437);

// The stored name of a host name that is already a valid 8.3 name in any mix of case, or nothing.
std::optional<StoredName> exact_name(std::string_view host_name);

// The parts of a long host name from which its short names are made: up to six valid characters
// of the base (spaces and extra dots dropped, other invalid characters as '_') and up to three of
// the extension after the last dot.
struct ShortStem {
  std::string base;
  std::string extension;
};
ShortStem short_stem(std::string_view host_name);
// BASE~N.EXT, the base shortened so that base, '~' and the digits fit eight characters.
StoredName numbered_name(const ShortStem& stem, unsigned number);

// The names a directory has given so far: each host name that has had a DOS name, and every
// DOS name ever given there. A name once given is never given to another host name.
struct GivenNames {
  std::map<std::string, StoredName> by_host_name;
  std::set<StoredName> taken;
};

// The DOS names of a directory's host names, given in ascending byte order. A host name that
// has had a name in `given` keeps it. Of the others, exact 8.3 names keep their name unless it
// is taken (the first of several that differ only in case keeps it), and every other name gets
// the first NAME~N.EXT not yet taken, counting up in that order. The new names are added to
// `given`. With `given` empty, the same names always give the same result.
std::vector<StoredName> assign_names(const std::vector<std::string>& sorted_host_names, GivenNames& given);
// The names of a directory listed for the first time.
std::vector<StoredName> assign_names(const std::vector<std::string>& sorted_host_names);

// "NAME.EXT" (no dot without an extension; "." and ".." as they are).
std::string display_name(const StoredName& name);

// Parses one path component a program wrote (code page 437) into a stored name, as DOS does: a
// base longer than eight or an extension longer than three characters is cut, lower case is
// raised, "." and ".." are the directory entries. With `wildcards`, '?' matches any character
// and '*' fills the rest of its part with '?'. Nothing when the component is not a valid name.
std::optional<StoredName> parse_name(std::string_view component, bool wildcards);

// Whether the stored name matches the pattern ('?' matches any character, a blank included).
bool matches(const StoredName& pattern, const StoredName& name);

}  // namespace pc::dos_names
