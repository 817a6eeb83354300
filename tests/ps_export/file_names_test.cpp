// ps-export's output names: safe stems for any picture name, and stems handed out once each.
#include <gtest/gtest.h>

#include "export/file_names.h"

namespace ps_export {
namespace {

TEST(FileNames, SafeStemsAreFitForAnyFileSystem) {
  struct Case {
    std::string name;
    std::string stem;
  };
  const Case cases[] = {
      {"ANCHOR", "ANCHOR"},
      {"  two  spaces  ", "two  spaces"},
      {"../../evil", "______evil"},
      {"con", "_con"},
      {"caf\xC3\xA9", "caf__"},
      {"   ", ""},
      // A cut at 64 characters that ends in a space loses the space too.
      {std::string(63, 'a') + " b", std::string(63, 'a')},
      {std::string(70, 'x'), std::string(64, 'x')},
  };
  for (const Case& c : cases) EXPECT_EQ(safe_stem(c.name), c.stem) << c.name;
}

TEST(FileNames, EachStemIsHandedOutOnceWhateverItsCase) {
  StemSet stems;
  EXPECT_EQ(stems.take("Buoy", "picture", 1), "Buoy");
  EXPECT_EQ(stems.take("BUOY", "picture", 2), "BUOY-2");
  EXPECT_EQ(stems.take("", "picture", 3), "picture-3");
  EXPECT_EQ(stems.take("buoy-2", "picture", 4), "buoy-2-4");
}

}  // namespace
}  // namespace ps_export
