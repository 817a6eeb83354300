// DOS names as pure functions: 8.3 names of host files, ~N short names, parsing and matching of
// names and patterns, code page 437 conversion, file time words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/kernel/file_times.h"
#include "pc/kernel/short_names.h"

namespace pc {
namespace {

using dos_names::StoredName;

// Builds the 11-byte stored form: eight characters of base and three of extension, padded with
// spaces and without the dot. A text shorter than 11 makes at() throw; characters past the
// eleventh are ignored.
StoredName stored(const std::string& eleven) {
  StoredName name{};
  for (size_t i = 0; i < name.size(); ++i) name[i] = static_cast<uint8_t>(eleven.at(i));
  return name;
}

struct ExactCase {
  const char* host_name;
  const char* shown;  // nullptr: not an 8.3 name
};

// A name is refused rather than cut when it needs any change but case: longfilename has 12
// characters for 8 places, .bashrc has no base, and "name." ends in a bare dot.
TEST(DosNames, HostNamesThatFit83AreShownInUpperCase) {
  const ExactCase cases[] = {
      {"README.TXT", "README.TXT"},   {"readme.txt", "README.TXT"},     {"ReadMe.Txt", "README.TXT"},
      {"Makefile", "MAKEFILE"},       {"a.b", "A.B"},                   {"12345678.123", "12345678.123"},
      {"caf\u00e9.txt", "CAF\x90.TXT"}, {"na\u00efve.txt", "NAIVE.TXT"}, {"$id~1.x_", "$ID~1.X_"},
      {"longfilename.txt", nullptr},  {"file.text", nullptr},           {"a.b.c", nullptr},
      {"my file.txt", nullptr},       {"c++.txt", nullptr},             {".bashrc", nullptr},
      {"name.", nullptr},             {"", nullptr},                    {"\u65e5\u672c.txt", nullptr},
      {"semi;colon", nullptr},        {"\xff\xfe.txt", nullptr},        {"tab\there", nullptr},
  };
  for (const ExactCase& c : cases) {
    const std::optional<StoredName> name = dos_names::exact_name(c.host_name);
    if (c.shown == nullptr) {
      EXPECT_FALSE(name.has_value()) << c.host_name;
    } else {
      ASSERT_TRUE(name.has_value()) << c.host_name;
      EXPECT_EQ(dos_names::display_name(*name), c.shown) << c.host_name;
    }
  }
}

struct AssignCase {
  std::vector<std::string> sorted_host_names;
  std::vector<std::string> shown;
};

TEST(DosNames, NamesThatDoNotFitGetNumberedShortNames) {
  // Spaces are dropped, other unusable characters become _, the base is cut to make room for ~N
  // and the extension to three. Numbers skip names that are taken: longname.text becomes
  // LONGNA~2.TEX beside a host file LONGNA~1.TEX. A name that fits goes before one that does not,
  // wherever it stands: "a b" gets AB~1 and "ab" gets AB. Of two that fit alike the first wins, so
  // readme.txt becomes README~1.TXT.
  const AssignCase cases[] = {
      {{"longfilename.txt"}, {"LONGFI~1.TXT"}},
      {{"longfilename1.txt", "longfilename2.txt"}, {"LONGFI~1.TXT", "LONGFI~2.TXT"}},
      {{"LONGNA~1.TEX", "longname.text"}, {"LONGNA~1.TEX", "LONGNA~2.TEX"}},
      {{"README.TXT", "readme.txt"}, {"README.TXT", "README~1.TXT"}},
      {{"my file.txt", "c++.txt", ".bashrc"}, {"MYFILE~1.TXT", "C__~1.TXT", "BASHRC~1"}},
      {{"archive.tar.gz", "\u65e5\u672c.txt", "..."}, {"ARCHIV~1.GZ", "__~1.TXT", "_~1"}},
      {{"a b", "ab"}, {"AB~1", "AB"}},
  };
  for (const AssignCase& c : cases) {
    const std::vector<StoredName> names = dos_names::assign_names(c.sorted_host_names);
    ASSERT_EQ(names.size(), c.shown.size());
    for (size_t i = 0; i < names.size(); ++i) {
      EXPECT_EQ(dos_names::display_name(names[i]), c.shown[i]) << c.sorted_host_names[i];
    }
  }
}

TEST(DosNames, TenOrMoreCollisionsShortenTheBase) {
  std::vector<std::string> host_names;
  // The leading zero keeps the names in byte order, so index 8 is picture09 and index 9 is
  // picture10.
  for (int i = 1; i <= 12; ++i) host_names.push_back("picture" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".jpeg");
  const std::vector<StoredName> names = dos_names::assign_names(host_names);
  EXPECT_EQ(dos_names::display_name(names[0]), "PICTUR~1.JPE");
  EXPECT_EQ(dos_names::display_name(names[8]), "PICTUR~9.JPE");
  // ~10 takes three of the eight places, so the base falls from six characters to five.
  EXPECT_EQ(dos_names::display_name(names[9]), "PICTU~10.JPE");
  EXPECT_EQ(dos_names::display_name(names[11]), "PICTU~12.JPE");
}

TEST(DosNames, ShortNamesStayTheSameWhenUnrelatedNamesAreAdded) {
  const std::vector<StoredName> alone = dos_names::assign_names({"long name one.txt", "long name two.txt"});
  const std::vector<StoredName> with_others =
      dos_names::assign_names({"another long name.doc", "b.txt", "long name one.txt", "long name two.txt", "zz top.mp3"});
  // Indexes 2 and 3 are the two names listed alone above. Numbers count per shortened base, so
  // "another long name.doc" does not use up ~1 of LONGNA.
  EXPECT_EQ(with_others[2], alone[0]);
  EXPECT_EQ(with_others[3], alone[1]);
}

// A directory listed again and again as its host names come and go: each listing is given in
// byte order, and each name shown is checked.
TEST(DosNames, AShortNameOnceGivenKeepsMeaningItsHostName) {
  struct Listing {
    std::vector<std::string> sorted_host_names;
    std::vector<std::string> shown;
  };
  const Listing listings[] = {
      {{"a folder 2", "readme.txt"}, {"AFOLDE~1", "README.TXT"}},
      // A name that sorts first takes the next free number, not the one in use.
      {{"a folder 1", "a folder 2", "readme.txt"}, {"AFOLDE~2", "AFOLDE~1", "README.TXT"}},
      // Names of entries that went away are never given to others; a case twin of an exact
      // name that appears later is numbered, and a host name that is itself a given short name
      // is numbered too.
      {{"AFOLDE~1", "README.TXT", "a folder 3"}, {"AFOLDE~3", "README~1.TXT", "AFOLDE~4"}},
      // Entries that come back get their own names again.
      {{"a folder 1", "a folder 2", "readme.txt"}, {"AFOLDE~2", "AFOLDE~1", "README.TXT"}},
  };
  // Carried through all listings, so their order matters: it holds the names of absent entries
  // too. In the third listing ~1 and ~2 still belong to the absent folders, so AFOLDE~1 gets ~3
  // and "a folder 3" gets ~4.
  dos_names::GivenNames given;
  for (const Listing& listing : listings) {
    const std::vector<StoredName> names = dos_names::assign_names(listing.sorted_host_names, given);
    ASSERT_EQ(names.size(), listing.shown.size());
    for (size_t i = 0; i < names.size(); ++i) {
      EXPECT_EQ(dos_names::display_name(names[i]), listing.shown[i]) << listing.sorted_host_names[i];
    }
  }
}

struct ParseCase {
  const char* component;
  bool wildcards;
  const char* stored;  // 11 characters, or nullptr when refused
};

TEST(DosNames, ComponentsParseAsDosParsesThem) {
  const ParseCase cases[] = {
      {"sample.flg", false, "SAMPLE  FLG"}, {"SAMPLE.FLG", false, "SAMPLE  FLG"},
      {"longfilename.text", false, "LONGFILETEX"}, {"foo.", false, "FOO        "},
      {"*.flg", true, "????????FLG"},      {"*.*", true, "???????????"},
      {"*", true, "????????   "},          {"a?c", true, "A?C        "},
      {"ab*cd.x*", true, "AB??????X??"},    {".", false, ".          "},
      {"..", false, "..         "},        {"*.flg", false, nullptr},
      {"a.b.c", false, nullptr},           {"a+b", false, nullptr},
      {"a b", false, nullptr},             {"", false, nullptr},
      {".txt", false, nullptr},            {"...", false, nullptr},
      {"a|b", true, nullptr},              {"x\x01y", false, nullptr},
      {"caf\x82", false, "CAF\x90" "       "},
  };
  for (const ParseCase& c : cases) {
    const std::optional<StoredName> name = dos_names::parse_name(c.component, c.wildcards);
    if (c.stored == nullptr) {
      EXPECT_FALSE(name.has_value()) << c.component;
    } else {
      ASSERT_TRUE(name.has_value()) << c.component;
      EXPECT_EQ(*name, stored(c.stored)) << c.component;
    }
  }
}

TEST(DosNames, PatternsMatchStoredNames) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  const Case cases[] = {
      {"????????FLG", "SAMPLE  FLG", true}, {"????????FLG", "SAMPLE  TXT", false},
      {"????????   ", "MAKEFILE   ", true}, {"????????   ", "README  TXT", false},
      {"???????????", ".          ", true}, {"A?C        ", "AC         ", false},
      {"A??        ", "AC         ", true}, {"SAMPLE  FLG", "SAMPLE  FLG", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dos_names::matches(stored(c.pattern), stored(c.name)), c.match) << c.pattern << " " << c.name;
  }
}

TEST(DosNames, HostNamesConvertToCodePage437) {
  struct Case {
    const char* utf8;
    const char* cp437;
    bool exact;
  };
  // Each character that cannot be converted gives one _, whatever its length in bytes: the
  // four-byte U+1F600 turns into a single _ and clears exact. Broken UTF-8 and control characters
  // are treated alike.
  const Case cases[] = {
      {"plain", "plain", true},       {"\u00e9t\u00e9", "\x82t\x82", true}, {"\u2500", "\xc4", true},
      {"a\U0001F600", "a_", false},   {"\xff", "_", false},                 {"\xc3", "_", false},
      {"\xc0\xaf", "_", false},      {"a\nb", "a_b", false},
  };
  for (const Case& c : cases) {
    const dos_names::Cp437Text text = dos_names::host_to_cp437(c.utf8);
    EXPECT_EQ(text.text, c.cp437) << c.utf8;
    EXPECT_EQ(text.exact, c.exact) << c.utf8;
  }
  EXPECT_EQ(dos_names::cp437_to_host("CAF\x90.TXT"), "CAF\u00c9.TXT");
}

TEST(DosNames, UpperCaseFollowsTheCountryTable) {
  // A letter whose capital is not in code page 437 falls back to the plain one: 0x85, a with
  // grave, gives A. The sharp s at 0xE1 stays as it is.
  const std::pair<uint8_t, uint8_t> cases[] = {{'a', 'A'}, {'Z', 'Z'}, {0x82, 0x90}, {0x85, 'A'},
                                               {0x84, 0x8E}, {0xA4, 0xA5}, {0xE1, 0xE1}, {'~', '~'}};
  for (const auto& [lower, upper] : cases) EXPECT_EQ(dos_names::upper_case(lower), upper) << int{lower};
}

TEST(DosFileTimes, CalendarTimesPackIntoDateAndTimeWords) {
  struct Case {
    int year, month, day, hour, minute, second;
    uint16_t date, time;
  };
  // Seconds are halved and rounded down, so 17 is stored as 8. The year has seven bits, counted
  // from 1980: the 1979 date becomes the first moment of 1980, and the one in 2300 the last time
  // the words can hold, 23:59:58 on 31 December 2107.
  const Case cases[] = {
      {1991, 6, 14, 9, 30, 17, (11 << 9) | (6 << 5) | 14, (9 << 11) | (30 << 5) | 8},
      {1980, 1, 1, 0, 0, 0, (1 << 5) | 1, 0},
      {1979, 12, 31, 23, 59, 59, (1 << 5) | 1, 0},
      {2107, 12, 31, 23, 59, 59, (127 << 9) | (12 << 5) | 31, (23 << 11) | (59 << 5) | 29},
      {2300, 1, 1, 0, 0, 0, (127 << 9) | (12 << 5) | 31, (23 << 11) | (59 << 5) | 29},
  };
  for (const Case& c : cases) {
    const DosStamp stamp = dos_stamp(c.year, c.month, c.day, c.hour, c.minute, c.second);
    EXPECT_EQ(stamp.date, c.date) << c.year;
    EXPECT_EQ(stamp.time, c.time) << c.year;
  }
}

}  // namespace
}  // namespace pc
