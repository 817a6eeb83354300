// DOS names: parsing, matching, code page 437 conversion and the NAME~N short names.
#include "pc/kernel/short_names.h"

#include <algorithm>
#include <map>
#include <set>

#include "pc/cp437.h"

namespace pc::dos_names {

namespace {

constexpr uint8_t blank = ' ';
constexpr uint8_t any_char = '?';
constexpr uint8_t dot = '.';
constexpr uint8_t substitute = '_';
constexpr uint8_t tilde = '~';

// Upper case of the code page 437 letters 80h-A5h, as DOS's country table for the code page
// gives them: a letter with a capital of its own maps to it, the others to the plain capital.
constexpr uint8_t accented_first = 0x80;
// The size comes from the range 80h-A5h, 38 entries, and upper_case() checks against it; codes
// from A6h up are left as they are.
constexpr std::array<uint8_t, 0xA6 - accented_first> accented_upper{
    0x80, 0x9A, 0x90, 'A',  0x8E, 'A',  0x8F, 0x80,  // Ç ü é â ä à å ç
    'E',  'E',  'E',  'I',  'I',  'I',  0x8E, 0x8F,  // ê ë è ï î ì Ä Å
    0x90, 0x92, 0x92, 'O',  0x99, 'O',  'U',  'U',   // É æ Æ ô ö ò û ù
    'Y',  0x99, 0x9A, 0x9B, 0x9C, 0x9D, 0x9E, 0x9F,  // ÿ Ö Ü ¢ £ ¥ ₧ ƒ
    'A',  'I',  'O',  'U',  0xA5, 0xA5};             // á í ó ú ñ Ñ

constexpr std::string_view forbidden_chars = "\"*+,./:;<=>?[\\]|";

StoredName blank_name() {
  StoredName name;
  name.fill(blank);
  return name;
}

// Decodes one UTF-8 sequence at `pos`; nothing (and one byte consumed) when it is malformed.
std::optional<char32_t> next_code_point(std::string_view s, size_t& pos) {
  const auto lead = static_cast<uint8_t>(s[pos++]);
  if (lead < 0x80) return lead;
  size_t extra = 0;
  char32_t c = 0;
  // The smallest value that needs this many bytes. Longer spellings of smaller values are refused
  // below: C0 80 decodes to 0, which is under 0x80.
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    c = lead & 0x1Fu;
    minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    c = lead & 0x0Fu;
    minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    c = lead & 0x07u;
    minimum = 0x10000;
  } else {
    return std::nullopt;
  }
  // A sequence cut off by the end of the text is malformed. Checking here keeps the loop inside
  // the string.
  if (s.size() - pos < extra) return std::nullopt;
  for (size_t i = 0; i < extra; ++i) {
    const auto byte = static_cast<uint8_t>(s[pos + i]);
    if ((byte & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (byte & 0x3Fu);
  }
  pos += extra;
  // Also refuses surrogate halves and values past the end of Unicode, which are not characters in
  // UTF-8.
  if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  return c;
}

// Stores up to `length` characters of `part` into `name` from `start`, handling wildcards.
bool store_part(std::string_view part, bool wildcards, StoredName& name, size_t start, size_t length) {
  size_t stored = 0;
  bool filled = false;
  for (char ch : part) {
    const auto c = static_cast<uint8_t>(ch);
    if (c == '*' || c == any_char) {
      if (!wildcards) return false;
      if (c == '*' && !filled) {
        for (size_t i = stored; i < length; ++i) name[start + i] = any_char;
        stored = length;
        filled = true;
        continue;
      }
    } else if (!is_name_char(c)) {
      return false;
    }
    // Characters beyond `length` are dropped, not refused, but only after the checks above: a
    // forbidden character fails the name even where it would be cut off.
    if (stored < length) name[start + stored++] = c == any_char ? any_char : upper_case(c);
  }
  return true;
}

unsigned digit_count(unsigned n) {
  unsigned digits = 1;
  while (n >= 10) {
    n /= 10;
    ++digits;
  }
  return digits;
}

}  // namespace

StoredName dot_name() {
  StoredName name = blank_name();
  name[0] = dot;
  return name;
}

StoredName dot_dot_name() {
  StoredName name = blank_name();
  name[0] = dot;
  name[1] = dot;
  return name;
}

uint8_t upper_case(uint8_t c) {
  if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - ('a' - 'A'));
  // The lower bound is tested first, so the subtraction cannot go below zero, and the table's size
  // gives the upper bound.
  if (c >= accented_first && c < accented_first + accented_upper.size()) return accented_upper[c - accented_first];
  return c;
}

bool is_name_char(uint8_t c) {
  // Rules out the space and all control codes below it as well as DEL. Codes from 80h up are
  // allowed.
  if (c <= blank || c == 0x7F) return false;
  return forbidden_chars.find(static_cast<char>(c)) == std::string_view::npos;
}

Cp437Text host_to_cp437(std::string_view utf8) {
  Cp437Text out;
  size_t pos = 0;
  while (pos < utf8.size()) {
    const std::optional<char32_t> c = next_code_point(utf8, pos);
    const std::optional<uint8_t> byte = c ? unicode_to_cp437(*c) : std::nullopt;
    // A character with no code page 437 byte, or one whose byte is a control code, becomes an
    // underscore. `exact` then tells that the text no longer stands for the host name faithfully.
    if (byte && *byte >= blank) {
      out.text += static_cast<char>(*byte);
    } else {
      out.text += static_cast<char>(substitute);
      out.exact = false;
    }
  }
  return out;
}

std::string cp437_to_host(std::string_view cp437) { return cp437_to_utf8(cp437, false); }

// Gives a name only if the host name fits 8.3 without loss other than case: "readme.txt" becomes
// README.TXT. ".profile" fails for its empty base, and "a.b.c" because the second dot falls in the
// extension.
std::optional<StoredName> exact_name(std::string_view host_name) {
  const Cp437Text cp = host_to_cp437(host_name);
  if (!cp.exact || cp.text.empty()) return std::nullopt;
  const std::string_view s = cp.text;
  const size_t dot_at = s.find('.');
  const std::string_view base = s.substr(0, dot_at);
  const std::string_view extension = dot_at == std::string_view::npos ? std::string_view{} : s.substr(dot_at + 1);
  if (base.empty() || base.size() > base_length || extension.size() > extension_length) return std::nullopt;
  if (dot_at != std::string_view::npos && extension.empty()) return std::nullopt;  // "NAME." is not the host's "NAME"
  StoredName name = blank_name();
  if (!store_part(base, false, name, 0, base_length)) return std::nullopt;
  if (!store_part(extension, false, name, base_length, extension_length)) return std::nullopt;
  return name;
}

ShortStem short_stem(std::string_view host_name) {
  std::string cp = host_to_cp437(host_name).text;
  // Leading dots would leave the base empty: ".profile" is treated as "profile". For a name made
  // of dots alone the search finds nothing and the whole text is erased.
  cp.erase(0, cp.find_first_not_of('.'));
  // The last dot starts the extension, so "archive.tar.gz" has the extension GZ and the earlier
  // dot is dropped from the base.
  const size_t last_dot = cp.rfind('.');
  const std::string base_part = last_dot == std::string::npos ? cp : cp.substr(0, last_dot);
  const std::string extension_part = last_dot == std::string::npos ? std::string{} : cp.substr(last_dot + 1);
  auto clean = [](const std::string& part, size_t limit) {
    std::string out;
    for (char ch : part) {
      const auto c = static_cast<uint8_t>(ch);
      // Spaces and dots are skipped before the limit is tested, so they use up none of the stem's
      // length.
      if (c == blank || c == dot) continue;
      if (out.size() == limit) break;
      out += static_cast<char>(is_name_char(c) ? upper_case(c) : substitute);
    }
    return out;
  };
  ShortStem stem{clean(base_part, short_stem_length), clean(extension_part, extension_length)};
  // A name of only dots or spaces still needs a base to put the number after.
  if (stem.base.empty()) stem.base = std::string(1, static_cast<char>(substitute));
  return stem;
}

StoredName numbered_name(const ShortStem& stem, unsigned number) {
  const std::string suffix = std::string(1, static_cast<char>(tilde)) + std::to_string(number);
  // The stem gives way to the number: with 12 the suffix takes three characters and five are left,
  // so LONGNA becomes LONGN~12.
  const size_t room = suffix.size() < base_length ? base_length - suffix.size() : 0;
  const std::string base = stem.base.substr(0, room) + suffix;
  StoredName name = blank_name();
  for (size_t i = 0; i < base.size() && i < base_length; ++i) name[i] = static_cast<uint8_t>(base[i]);
  for (size_t i = 0; i < stem.extension.size() && i < extension_length; ++i) {
    name[base_length + i] = static_cast<uint8_t>(stem.extension[i]);
  }
  return name;
}

// Names are given in three rounds: those already given, then host names that fit as they are, then
// numbered ones. The result keeps the order of the input, and `given` gains the new names so that
// later calls repeat them.
std::vector<StoredName> assign_names(const std::vector<std::string>& sorted_host_names, GivenNames& given) {
  std::vector<std::optional<StoredName>> names(sorted_host_names.size());
  for (size_t i = 0; i < sorted_host_names.size(); ++i) {
    // A host name keeps the DOS name it had before, even if another would now suit it. Its name
    // was put in `taken` when it was given, so it needs no claim here.
    const auto known = given.by_host_name.find(sorted_host_names[i]);
    if (known != given.by_host_name.end()) names[i] = known->second;
  }
  for (size_t i = 0; i < sorted_host_names.size(); ++i) {
    if (names[i]) continue;
    std::optional<StoredName> exact = exact_name(sorted_host_names[i]);
    // Claimed before any number is given out, so a host file really called LONGNA~1 keeps its
    // name. If "README" and "readme" are both listed, the earlier one gets README and the other is
    // numbered.
    if (exact && given.taken.insert(*exact).second) names[i] = exact;
  }
  // Counting goes on per stem, so a directory of many similar long names stays quick.
  std::map<std::pair<std::string, std::string>, unsigned> next_number;
  std::vector<StoredName> result;
  result.reserve(names.size());
  for (size_t i = 0; i < sorted_host_names.size(); ++i) {
    if (!names[i]) {
      const ShortStem stem = short_stem(sorted_host_names[i]);
      unsigned& number = next_number[{stem.base, stem.extension}];
      StoredName candidate;
      do {
        // The counter starts at 0, so the first candidate is ~1. Names taken in earlier calls are
        // passed over.
        ++number;
        candidate = numbered_name(stem, number);
      } while (!given.taken.insert(candidate).second && digit_count(number) < base_length);
      names[i] = candidate;
    }
    // emplace leaves an entry that is already there unchanged, so names from the first round are
    // not replaced.
    given.by_host_name.emplace(sorted_host_names[i], *names[i]);
    result.push_back(*names[i]);
  }
  return result;
}

std::vector<StoredName> assign_names(const std::vector<std::string>& sorted_host_names) {
  // With nothing remembered, the names depend on this list and its order alone.
  GivenNames fresh;
  return assign_names(sorted_host_names, fresh);
}

std::string display_name(const StoredName& name) {
  std::string out;
  for (size_t i = 0; i < base_length && name[i] != blank; ++i) out += static_cast<char>(name[i]);
  // The dot is not stored, so it is added only when there is an extension. The names of one and
  // two dots hold theirs in the base and come out as \".\" and \"..\".
  if (name[base_length] != blank) {
    out += '.';
    for (size_t i = base_length; i < stored_length && name[i] != blank; ++i) out += static_cast<char>(name[i]);
  }
  return out;
}

std::optional<StoredName> parse_name(std::string_view component, bool wildcards) {
  // These two must be caught before the split at the dot, which would find an empty base and
  // refuse them.
  if (component == ".") return dot_name();
  if (component == "..") return dot_dot_name();
  const size_t dot_at = component.find('.');
  const std::string_view base = component.substr(0, dot_at);
  const std::string_view extension =
      dot_at == std::string_view::npos ? std::string_view{} : component.substr(dot_at + 1);
  // A second dot is refused, but an empty extension is not: \"NAME.\" gives the same stored name
  // as \"NAME\".
  if (base.empty() || extension.find('.') != std::string_view::npos) return std::nullopt;
  StoredName name = blank_name();
  if (!store_part(base, wildcards, name, 0, base_length)) return std::nullopt;
  if (!store_part(extension, wildcards, name, base_length, extension_length)) return std::nullopt;
  return name;
}

// Compares all 11 places, and `?` also matches a blank, so \"A?\" finds both A and AB. A lone
// \"*\" leaves the extension blank and finds only names without one, while \"*.*\" finds
// everything.
bool matches(const StoredName& pattern, const StoredName& name) {
  for (size_t i = 0; i < stored_length; ++i) {
    if (pattern[i] != any_char && pattern[i] != name[i]) return false;
  }
  return true;
}

}  // namespace pc::dos_names
