// The PS picture libraries: layouts and counts of the four kinds, reading records, names,
// and the only cases in which a file is changed (a missing file created empty, a fresh header
// in an empty new PS or hires PS file); a read-only library is still shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "services/far.h"
#include "tests/viewer/support/viewer_app_machine.h"
#include "tests/viewer/support/viewer_text.h"
#include "viewer/browser.h"
#include "viewer/ps_reading.h"

namespace {

using viewer_app_test::StringOf;
using viewer_app_test::TextOf;

using viewer_app_test::Bytes;
using viewer_app_test::FolderChecksums;
using viewer_app_test::Join;
using viewer_app_test::NameRecord;
using viewer_app_test::PictureOf;
using viewer_app_test::ViewerApp;

// The ten bytes at the start of a new PS or hires PS file, with the count in bytes 8 and 9, low
// byte first: 300 is 012Ch and is stored as 2Ch, 01h. The count is free of the pictures that
// follow, so a test can make the two disagree.
Bytes Header(uint16_t count) { return {0, 0, 0, 1, 0, 0, 0, 0, static_cast<uint8_t>(count & 0xFF), static_cast<uint8_t>(count >> 8)}; }

// Copies a library's buffer out of far memory. Call it before CloseLibrary, which gives the buffer
// back.
Bytes FarBytes(pc::FarPtr at, uint16_t count) {
  Bytes bytes(count);
  pc::far_read(at, bytes.data(), count);
  return bytes;
}

// Takes away just the write bits and leaves the read bits as they are, so the file can still be
// opened for reading.
void MakeReadOnly(const std::filesystem::path& file) {
  std::filesystem::permissions(file, std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                         std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
}

// Passes the size of a name record for every kind of file. Picture files are still counted by
// their own layout: the 1200 bytes of OLD.DAT give 2 pictures, not 1200 / 16 = 75.
uint16_t CountOf(ViewerApp& app, const std::string& name) {
  uint16_t count = 0;
  app.Run([&] {
    PsLibrary library;
    OpenLibrary(TextOf("C:\\" + name), library, NameRecordSize);
    count = library.Count;
    CloseLibrary(library);
  });
  return count;
}

TEST(LibraryCount, ComesFromTheSizeOrTheHeaderByKind) {
  struct Case {
    const char* name;
    Bytes contents;
    uint16_t count;
  };
  // Without a header the count is the size divided by the record, rounded down: 572 bytes for
  // .DAT, 577 for .SHP and 16 for names. So 1154 bytes of .SHP hold 2 records, 576 hold none, and
  // 53 bytes of names hold 3. With a header the count is taken as written, even when fewer
  // pictures follow.
  const Case cases[] = {
      {"OLD.DAT", Bytes(2 * 572 + 56, 0xAA), 2},  // the last 56 bytes are ignored
      {"OLD1.DAT", Bytes(571, 0xAA), 0},
      {"PM.SHP", Bytes(1154, 0x55), 2},
      {"PM1.SHP", Bytes(576, 0x55), 0},
      {"NEW.POG", Join({Header(5), PictureOf(1)}), 5},  // whatever the size
      {"HIRES.PNG", Join({Header(300), PictureOf(1), PictureOf(2)}), 300},
      {"SHORT.POG", Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9}, 9},  // the count's high byte was not read
      {"NAMES.NAM", Bytes(3 * 16 + 5, 'A'), 3},
  };
  for (const Case& c : cases) {
    ViewerApp app;
    app.WriteFile(c.name, c.contents);
    EXPECT_EQ(CountOf(app, c.name), c.count) << c.name;
  }
}

TEST(ReadRecord, FindsEachKindsPictureAtItsPlace) {
  // Every byte of the file is its position modulo 251, so where a record was read from shows.
  Bytes pattern(3000);
  // 251 is prime and shares no factor with the record sizes or with 256, so a read from a wrong
  // place gives other bytes. The four places below start with the values 70, 80, 10 and 79.
  for (size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<uint8_t>(i % 251);
  struct Case {
    const char* name;
    uint16_t record;
    uint32_t first_picture_byte;
  };
  // Records count from 1. A .SHP record is 4 bytes, the 572 of the picture and 1 more, so record 2
  // starts at 577 and its picture at 581.
  const Case cases[] = {
      {"A.DAT", 2, 572},
      {"A.POG", 2, 10 + 572},
      {"A.PNG", 1, 10},
      {"A.SHP", 2, 581},  // record 2's picture is bytes 581 to 1152
  };
  for (const Case& c : cases) {
    ViewerApp app;
    app.WriteFile(c.name, pattern);
    Bytes picture;
    app.Run([&] {
      PsLibrary library;
      const pc::FarPtr image = OpenLibrary(TextOf(std::string("C:\\") + c.name), library, 0);
      ReadRecord(library, c.record);
      // Taken while the library is open, as the buffer goes with CloseLibrary.
      picture = FarBytes(image, PsImageBytes);
      CloseLibrary(library);
    });
    EXPECT_EQ(picture, Bytes(pattern.begin() + c.first_picture_byte, pattern.begin() + c.first_picture_byte + 572))
        << c.name;
  }
}

TEST(ReadRecord, LeavesTheBufferAsItWasBeyondTheEnd) {
  ViewerApp app;
  // Two full records of 16 bytes and 2 bytes of a third, 34 bytes in all.
  app.WriteFile("N.NAM", Join({NameRecord("FIRST", 0), NameRecord("SECOND", 0), Bytes{'T', 'H'}}));
  std::vector<std::string> names;
  app.Run([&] {
    PsLibrary library;
    const pc::FarPtr record = OpenLibrary(TextOf("C:\\N.NAM"), library, NameRecordSize);
    names.push_back(StringOf(TrimName(record)));  // nothing read yet: a blank buffer
    // Record 4 would start at byte 48, past the end, so "SECOND" stays. Record 3 comes after it on
    // purpose: its two bytes replace "SE" and leave "COND" from the earlier read.
    for (uint16_t n : {uint16_t{1}, uint16_t{2}, uint16_t{4}, uint16_t{3}}) {
      ReadRecord(library, n);
      names.push_back(StringOf(TrimName(record)));
    }
    CloseLibrary(library);
  });
  // A short read fills only the bytes it reaches.
  EXPECT_EQ(names, (std::vector<std::string>{"", "FIRST", "SECOND", "SECOND", std::string("THCOND")}));
}

TEST(TrimName, TakesTrailingZerosThenTrailingSpacesAway) {
  struct Case {
    Bytes record;
    std::string name;
  };
  // The order matters. "EAGLE " filled with zeros loses the zeros and then the space, but a zero
  // followed by spaces stays, because the zeros were looked for first. That name is built with an
  // explicit length, as a plain literal would end at its zero. A name of 16 letters fills the
  // record and has nothing to trim.
  const Case cases[] = {
      {NameRecord("EAGLE", 0x00), "EAGLE"},
      {NameRecord("EAGLE", ' '), "EAGLE"},
      {Join({NameRecord("EAGLE ", 0x00)}), "EAGLE"},
      {Join({Bytes{'O', 'W', 'L', 0}, Bytes(12, ' ')}), std::string("OWL\0", 4)},  // spaces after the zero
      {NameRecord("SIXTEEN LETTERS!", 0), "SIXTEEN LETTERS!"},
      {Bytes(16, 0), ""},
      {Bytes(16, ' '), ""},
  };
  ViewerApp app;
  for (const Case& c : cases) {
    // The file is written anew for each case before the program opens it, so one app serves them
    // all.
    app.WriteFile("T.NAM", c.record);
    std::string name;
    app.Run([&] {
      PsLibrary library;
      const pc::FarPtr record = OpenLibrary(TextOf("C:\\T.NAM"), library, NameRecordSize);
      ReadRecord(library, 1);
      name = StringOf(TrimName(record));
      CloseLibrary(library);
    });
    EXPECT_EQ(name, c.name);
  }
}

// Opens the selection's two libraries, reads every record of both, and closes them.
void ShowSelected(ViewerApp& app, const std::string& base, uint8_t kind, uint16_t* total = nullptr) {
  app.Run([&] {
    // OpenSelected finds its two files from this path together with the name and kind of
    // Selection, so they must be set first.
    CurrentPath = TextOf("C:\\");
    Selection.Name = ShortNameOf(TextOf(base));
    Selection.Kind = kind;
    OpenSelected();
    // Goes one record past the total, so the tests also show that reading beyond the end changes
    // no file. With a total of 0 it still reads record 1.
    for (uint16_t n = 1; n <= ImageTotal + 1; ++n) {
      ReadRecord(NamesLibrary, n);
      ReadRecord(ImageLibrary, n);
    }
    if (total != nullptr) *total = ImageTotal;
    CloseLibrary(NamesLibrary);
    CloseLibrary(ImageLibrary);
  });
}

TEST(OpenSelected, ChangesNoFileOfACompleteLibrary) {
  ViewerApp app;
  // The four pairs are the four kinds: 1 is .NAM with .DAT, 2 is .PNM with .POG, 3 is .PNM with
  // .PNG, and 4 is .SDR with .SHP.
  app.WriteFile("BIRDS.NAM", Join({NameRecord("EAGLE", 0), NameRecord("OWL", 0)}));
  app.WriteFile("BIRDS.DAT", Join({PictureOf(1), PictureOf(2)}));
  app.WriteFile("SEA.PNM", NameRecord("WHALE", ' '));
  app.WriteFile("SEA.POG", Join({Header(1), PictureOf(3)}));
  app.WriteFile("SKY.PNM", NameRecord("SUN", ' '));
  app.WriteFile("SKY.PNG", Join({Header(1), PictureOf(4)}));
  app.WriteFile("HOME.SDR", NameRecord("CUP", ' '));
  // One whole .SHP record, 4 + 572 + 1 = 577 bytes; a byte less would count as no picture.
  app.WriteFile("HOME.SHP", Join({Bytes(4, 9), PictureOf(5), Bytes{0}}));
  const auto before = FolderChecksums(app.dir());
  uint16_t totals[4] = {};
  ShowSelected(app, "BIRDS", 1, &totals[0]);
  ShowSelected(app, "SEA", 2, &totals[1]);
  ShowSelected(app, "SKY", 3, &totals[2]);
  ShowSelected(app, "HOME", 4, &totals[3]);
  EXPECT_EQ(FolderChecksums(app.dir()), before);
  EXPECT_EQ(totals[0], 2);
  EXPECT_EQ(totals[1], 1);
  EXPECT_EQ(totals[2], 1);
  EXPECT_EQ(totals[3], 1);
}

TEST(OpenSelected, CreatesAMissingFileEmptyAndHeadsAnEmptyNewPsFile) {
  struct Case {
    const char* base;
    uint8_t kind;
    const char* present;
    Bytes contents;
    const char* created;
    Bytes created_contents;
    Bytes present_after;
  };
  const Bytes fresh_header = Header(0);
  // Each case has one file of the pair; the other must be there afterwards and be empty. The
  // present file keeps its contents, except that an empty .POG or .PNG gets the ten header bytes.
  const Case cases[] = {
      {"BIRDS", 1, "BIRDS.NAM", NameRecord("EAGLE", 0), "BIRDS.DAT", {}, NameRecord("EAGLE", 0)},
      {"SEA", 2, "SEA.POG", Join({Header(1), PictureOf(7)}), "SEA.PNM", {}, Join({Header(1), PictureOf(7)})},
      {"SKY", 3, "SKY.PNG", {}, "SKY.PNM", {}, fresh_header},  // an empty hires PS file gets a header
      {"NEW", 2, "NEW.POG", {}, "NEW.PNM", {}, fresh_header},
      {"HOME", 4, "HOME.SHP", {}, "HOME.SDR", {}, {}},  // PMaster has no header: left empty
  };
  for (const Case& c : cases) {
    ViewerApp app;
    app.WriteFile(c.present, c.contents);
    uint16_t total = 99;
    ShowSelected(app, c.base, c.kind, &total);
    // The total comes from the picture file. BIRDS has a name but no pictures and gives 0; SEA is
    // the one case with a picture, and its header says 1.
    EXPECT_EQ(total, c.kind == 2 && !c.contents.empty() ? 1 : 0) << c.base;
    // Stops here if the file is missing, before its contents are read.
    ASSERT_TRUE(app.Exists(c.created)) << c.created;
    EXPECT_EQ(app.ReadFile(c.created), c.created_contents) << c.created;
    EXPECT_EQ(app.ReadFile(c.present), c.present_after) << c.present;
  }
}

TEST(OpenSelected, ShowsAReadOnlyLibraryAndChangesNothing) {
  ViewerApp app;
  app.WriteFile("SEA.PNM", Join({NameRecord("WHALE", ' '), NameRecord("CRAB", ' ')}));
  app.WriteFile("SEA.POG", Join({Header(2), PictureOf(0x81), PictureOf(0x42)}));
  app.WriteFile("EMPTY.PNM", {});
  app.WriteFile("EMPTY.POG", {});
  // The files are made read-only after they are written, and the checksums are taken after that.
  for (const char* name : {"SEA.PNM", "SEA.POG", "EMPTY.PNM", "EMPTY.POG"}) MakeReadOnly(app.dir() / name);
  const auto before = FolderChecksums(app.dir());
  std::string name;
  Bytes picture;
  uint16_t total = 0;
  uint16_t empty_total = 99;
  app.Run([&] {
    CurrentPath = TextOf("C:\\");
    Selection.Name = ShortNameOf(TextOf("SEA"));
    Selection.Kind = 2;
    OpenSelected();
    total = ImageTotal;
    // Record 2 is read from both libraries; a mix-up with record 1 would give "WHALE" and a
    // picture of 81h bytes.
    ReadRecord(NamesLibrary, 2);
    ReadRecord(ImageLibrary, 2);
    // Name and picture are copied before the libraries are closed, while their buffers are still
    // held.
    name = StringOf(TrimName(NamesLibrary.ImageData));
    picture = FarBytes(ImageLibrary.ImageData, PsImageBytes);
    CloseLibrary(NamesLibrary);
    CloseLibrary(ImageLibrary);
    // Kind and path stay as set for SEA, so a new name is enough.
    Selection.Name = ShortNameOf(TextOf("EMPTY"));
    OpenSelected();
    empty_total = ImageTotal;
    CloseLibrary(NamesLibrary);
    CloseLibrary(ImageLibrary);
  });
  EXPECT_EQ(total, 2);
  EXPECT_EQ(name, "CRAB");
  EXPECT_EQ(picture, PictureOf(0x42));
  EXPECT_EQ(empty_total, 0) << "a read-only empty file gets no header and counts 0";
  EXPECT_EQ(FolderChecksums(app.dir()), before);
}

TEST(OpenSelected, CreatesNothingInAFolderWithoutWriteBits) {
  ViewerApp app;
  // The names file is left out on purpose: in a writable folder, opening this selection would
  // create SKY.PNM.
  app.WriteFile("SKY.PNG", Join({Header(1), PictureOf(4)}));
  std::filesystem::permissions(app.dir(), std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                              std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
  const auto before = FolderChecksums(app.dir());
  ShowSelected(app, "SKY", 3);
  EXPECT_FALSE(app.Exists("SKY.PNM"));
  EXPECT_EQ(FolderChecksums(app.dir()), before);
}

TEST(OpenLibrary, AFileThatCannotBeOpenedStaysClosedWithNothingRead) {
  ViewerApp app;
  app.MakeDir("PICS.POG");  // a directory by a library's name cannot be opened or created
  // Both start with values other than the expected ones, so they must really have been set from
  // the library.
  uint16_t count = 99;
  bool open = true;
  Bytes buffer;
  app.Run([&] {
    PsLibrary library;
    // A buffer comes back even though the file did not open, and it is filled with zeros.
    // ReadRecord then leaves it alone, and CloseLibrary still has to be called.
    const pc::FarPtr image = OpenLibrary(TextOf("C:\\PICS.POG"), library, 0);
    count = library.Count;
    open = library.IsOpen;
    ReadRecord(library, 1);
    buffer = FarBytes(image, PsImageBytes);
    CloseLibrary(library);
  });
  EXPECT_FALSE(open);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(buffer, Bytes(PsImageBytes, 0));
  // The directory must still be there, not replaced by a new library file.
  EXPECT_TRUE(std::filesystem::is_directory(app.dir() / "PICS.POG"));
}

TEST(OpenLibrary, GivesItsBufferBackWhenClosed) {
  ViewerApp app({.mouse = true, .memory_kb = 168, .more_drives = {}, .start_dir = {}});  // 8 KiB of far memory
  app.WriteFile("A.DAT", PictureOf(1));
  bool all_opened = true;
  app.Run([&] {
    // Far more opens than the memory would hold if a buffer were kept.
    for (int i = 0; i < 500; ++i) {
      PsLibrary library;
      OpenLibrary(TextOf("C:\\A.DAT"), library, 0);
      // Gathers the result of every round, so a single failed open or wrong count is not hidden by
      // later ones that succeed.
      all_opened = all_opened && library.IsOpen && library.Count == 1;
      CloseLibrary(library);
    }
  });
  EXPECT_TRUE(all_opened);
}

}  // namespace
