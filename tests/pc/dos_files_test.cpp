// Files through DOS: reads past the end, seeking, writing and creating, read-only files, handles,
// and the run time's text mode (CR LF, lone CR, Ctrl-Z, a pair split between two reads).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "services/dos.h"
#include "services/far.h"
#include "pc/machine.h"
#include "support/dos_tree.h"
#include "support/machine_fixture.h"

namespace pc {
namespace {

using test::DosTree;
using test::MachineFixture;

// These tests open, read, write and create files of a small host tree through the DOS calls and
// then check both the call's answer and what the host's file holds. The helpers open, read and
// write expect success and hand back the handle, the bytes or the count; a call that should fail
// goes through open_error or straight to dos. What a program writes reaches the host's file when
// its handle closes, so a test closes the handle before it looks for the new content. The last
// test takes the same road through the free functions that work on the machine's own memory.
class DosFiles : public ::testing::Test {
 protected:
  uint16_t open(const char* path, DosAccess access = DosAccess::read) {
    uint16_t handle = 0;
    const uint16_t error = dos.open(path, access, handle);
    EXPECT_EQ(error, dos_error::none) << path;
    return handle;
  }
  uint16_t open_error(const char* path, DosAccess access) {
    uint16_t handle = 0;
    return dos.open(path, access, handle);
  }
  std::string read(uint16_t handle, uint16_t count, bool text = false) {
    // One byte more than asked for is set aside and marked 0xEE, so a read that stores too much is
    // noticed without running past the buffer.
    std::vector<uint8_t> buffer(count + 1u, 0xEE);
    // The count starts at a value too large for these reads, so a call that forgets to set it
    // fails the check below.
    uint16_t n = 0xFFFF;
    const uint16_t error = text ? dos.read_text(handle, buffer.data(), count, n) : dos.read(handle, buffer.data(), count, n);
    EXPECT_EQ(error, dos_error::none);
    EXPECT_LE(n, count);
    EXPECT_EQ(buffer[count], 0xEE);  // nothing stored past the count
    return std::string(buffer.begin(), buffer.begin() + n);
  }
  uint16_t write(uint16_t handle, const std::string& bytes) {
    uint16_t n = 0;
    // DOS counts in 16 bits, so a string handed to this helper must stay below 65536 bytes; a
    // longer one would be cut by the cast.
    EXPECT_EQ(dos.write(handle, reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint16_t>(bytes.size()), n),
              dos_error::none);
    return n;
  }

  DosTree tree;
  // Members are built in the order they are declared, so the tree exists when this lambda fills
  // it, and the machine starts on a finished tree. They go in the reverse order: the machine ends
  // first, while the tree is still there for files left open to land in.
  MachineFixture m{[this] {
    tree.file("digits.dat", "0123456789");
    tree.file("hello.txt", "hello");
    tree.file("locked.dat", "locked");
    tree.read_only("locked.dat");
    tree.dir("folder");
    return tree.config('D');
  }()};
  Dos& dos = m.machine.dos();
};

TEST_F(DosFiles, ReadsStopAtTheEndOfTheFile) {
  const uint16_t handle = open("hello.txt");
  EXPECT_EQ(read(handle, 3), "hel");
  // Three of the five bytes are gone, so a request for ten gives two. Reading at the end is no
  // error: the call succeeds with a count of 0.
  EXPECT_EQ(read(handle, 10), "lo");
  EXPECT_EQ(read(handle, 10), "");
  EXPECT_EQ(read(handle, 0), "");
  EXPECT_EQ(dos.close(handle), dos_error::none);
}

TEST_F(DosFiles, SeeksMoveFromTheStartTheCurrentPositionOrTheEnd) {
  struct Case {
    DosSeek whence;
    int32_t offset;
    uint16_t error;
    uint32_t position;  // after the seek (4 when it fails: it stays)
  };
  // The rows start at position 4 in a file of 10 bytes. Two forward gives 6 and three back from
  // the end gives 7; five past the end gives 15, which is allowed. A target before the start is
  // refused: 4 - 5 and 10 - 11 are both -1. A whence of 3 is refused as well.
  const Case cases[] = {
      {DosSeek::from_start, 0, dos_error::none, 0},          {DosSeek::from_start, 7, dos_error::none, 7},
      {DosSeek::from_current, 2, dos_error::none, 6},        {DosSeek::from_current, -4, dos_error::none, 0},
      {DosSeek::from_end, 0, dos_error::none, 10},           {DosSeek::from_end, -3, dos_error::none, 7},
      {DosSeek::from_end, 5, dos_error::none, 15},           {DosSeek::from_start, -1, dos_error::invalid_function, 4},
      {DosSeek::from_current, -5, dos_error::invalid_function, 4}, {DosSeek::from_end, -11, dos_error::invalid_function, 4},
      {static_cast<DosSeek>(3), 0, dos_error::invalid_function, 4},
  };
  const uint16_t handle = open("digits.dat");
  for (const Case& c : cases) {
    uint32_t position = 0;
    // The position is put back to 4 first, so no row depends on the one before it.
    ASSERT_EQ(dos.seek(handle, DosSeek::from_start, 4, position), dos_error::none);
    uint32_t moved = 12345;
    EXPECT_EQ(dos.seek(handle, c.whence, c.offset, moved), c.error) << c.offset;
    if (c.error == dos_error::none) {
      EXPECT_EQ(moved, c.position) << c.offset;
    }
    // The digit at an offset is the offset itself, so one read shows where the file really stands:
    // '7' after a seek to 7, '4' after a refused one, and nothing at 15, past the end.
    const std::string next = c.position < 10 ? std::string(1, static_cast<char>('0' + c.position)) : "";
    EXPECT_EQ(read(handle, 1), next) << c.offset;
  }
}

TEST_F(DosFiles, TheFileSizeServiceKeepsThePosition) {
  const uint16_t handle = open("digits.dat");
  uint32_t position = 0;
  ASSERT_EQ(dos.seek(handle, DosSeek::from_start, 3, position), dos_error::none);
  uint32_t size = 0;
  EXPECT_EQ(dos_file_size(handle, size), dos_error::none);
  EXPECT_EQ(size, 10u);
  // The size is found without moving the file: the next byte is still the one at offset 3.
  EXPECT_EQ(read(handle, 1), "3");
}

TEST_F(DosFiles, ReadOnlyFilesOpenForReadingOnly) {
  EXPECT_EQ(read(open("locked.dat"), 100), "locked");
  EXPECT_EQ(open_error("locked.dat", DosAccess::write), dos_error::access_denied);
  EXPECT_EQ(open_error("LOCKED.DAT", DosAccess::read_write), dos_error::access_denied);
  uint16_t handle = 0;
  // Creating over a read-only file would empty it, so it is refused like an opening for writing,
  // and the content stays.
  EXPECT_EQ(dos.create("locked.dat", 0, handle), dos_error::access_denied);
  EXPECT_EQ(tree.content("locked.dat"), "locked");
}

TEST_F(DosFiles, OpeningFailsWithDosErrors) {
  struct Case {
    const char* path;
    DosAccess access;
    uint16_t error;
  };
  // A folder is refused with "access denied" and not reported as missing, also with a backslash
  // behind it or as "..", which at the root is the root itself. A wildcard is no file name to
  // open, even though *.txt would match hello.txt in a search.
  const Case cases[] = {
      {"missing.dat", DosAccess::read, dos_error::file_not_found},
      {"nowhere\\hello.txt", DosAccess::read, dos_error::path_not_found},
      {"folder", DosAccess::read, dos_error::access_denied},
      {"folder\\", DosAccess::read, dos_error::access_denied},
      {"..", DosAccess::read, dos_error::access_denied},
      {"*.txt", DosAccess::read, dos_error::file_not_found},
      {"hello.txt", static_cast<DosAccess>(3), dos_error::invalid_access},
  };
  for (const Case& c : cases) EXPECT_EQ(open_error(c.path, c.access), c.error) << c.path;
  uint16_t handle = 0;
  EXPECT_EQ(dos.open(nullptr, DosAccess::read, handle), dos_error::path_not_found);
}

TEST_F(DosFiles, HandlesFollowDosRules) {
  const uint16_t reader = open("hello.txt", DosAccess::read);
  const uint16_t writer = open("digits.dat", DosAccess::write);
  // Handles 0 to 4 belong to DOS's standard devices, so a program's own files start at 5.
  EXPECT_GE(reader, 5);
  uint8_t byte = 0;
  uint16_t n = 0;
  // The handle is good but opened the other way, so the error is "access denied" and not "invalid
  // handle".
  EXPECT_EQ(dos.read(writer, &byte, 1, n), dos_error::access_denied);
  EXPECT_EQ(dos.write(reader, &byte, 1, n), dos_error::access_denied);
  // These are numbers below the first file, then 19, which a file could have but none has here,
  // and then numbers past the end of the table.
  for (const uint16_t bad : std::initializer_list<uint16_t>{0, 1, 4, 19, 20, 999}) {
    uint32_t position = 0;
    EXPECT_EQ(dos.read(bad, &byte, 1, n), dos_error::invalid_handle) << bad;
    EXPECT_EQ(dos.seek(bad, DosSeek::from_start, 0, position), dos_error::invalid_handle) << bad;
    EXPECT_EQ(dos.close(bad), dos_error::invalid_handle) << bad;
  }
  EXPECT_EQ(dos.close(reader), dos_error::none);
  // A closed handle is invalid at once, also for a second close.
  EXPECT_EQ(dos.close(reader), dos_error::invalid_handle);
  EXPECT_EQ(dos.read(reader, &byte, 1, n), dos_error::invalid_handle);
}

TEST_F(DosFiles, OnlyFifteenFilesOpenAtOnce) {
  std::vector<uint16_t> handles;
  // A table of 20 handles less the five standard ones leaves 15, numbers 5 to 19. Opening the same
  // file again takes a new handle each time.
  for (int i = 0; i < 15; ++i) handles.push_back(open("hello.txt"));
  EXPECT_EQ(open_error("hello.txt", DosAccess::read), dos_error::too_many_open_files);
  EXPECT_EQ(dos.close(handles[3]), dos_error::none);
  // The number just given back is the single free one, so the next opening must get it.
  EXPECT_EQ(open("hello.txt"), handles[3]);
}

TEST_F(DosFiles, CreateMakesOrTruncatesAFile) {
  uint16_t handle = 0;
  ASSERT_EQ(dos.create("hello.txt", 0, handle), dos_error::none);
  // The old content is gone for this handle from the start, and a created file may be read as well
  // as written, as the read after the seek further down also shows.
  EXPECT_EQ(read(handle, 10), "");
  EXPECT_EQ(write(handle, "new"), 3u);
  dos.close(handle);
  EXPECT_EQ(tree.content("hello.txt"), "new");

  // A new file keeps the name as written, cut to 8.3.
  ASSERT_EQ(dos.create("folder\\LongFileName.Text", 0, handle), dos_error::none);
  EXPECT_EQ(write(handle, "abc"), 3u);
  uint32_t position = 0;
  ASSERT_EQ(dos.seek(handle, DosSeek::from_start, 1, position), dos_error::none);
  EXPECT_EQ(read(handle, 10), "bc");
  dos.close(handle);
  EXPECT_EQ(tree.content("folder/LongFile.Tex"), "abc");

  // A folder's name cannot be taken over by a file, and create does not make folders. A name with
  // a forbidden character counts as a bad path here, not as a missing file.
  EXPECT_EQ(dos.create("folder", 0, handle), dos_error::access_denied);
  EXPECT_EQ(dos.create("new.dat", dos_attr::directory, handle), dos_error::access_denied);
  EXPECT_EQ(dos.create("a+b.dat", 0, handle), dos_error::path_not_found);
  EXPECT_EQ(dos.create("nowhere\\x.dat", 0, handle), dos_error::path_not_found);
}

// Root may write anywhere on the host, so a folder's permission bits decide, as a file's do.
TEST_F(DosFiles, AFolderWithoutWriteBitsTakesNoNewFile) {
  // The file goes in while the folder still takes one. The write bits are given back at the end of
  // the test, since without them an ordinary user cannot delete what the folder holds.
  tree.file("shut/inside.dat", "inside");
  ::chmod(tree.path("shut").c_str(), 0555);
  uint16_t handle = 0;
  EXPECT_EQ(dos.create("shut\\new.dat", 0, handle), dos_error::access_denied);
  EXPECT_EQ(dos.create("shut\\new.dat", dos_attr::read_only, handle), dos_error::access_denied);
  EXPECT_FALSE(std::filesystem::exists(tree.path("shut/new.dat")));
  // A file already there follows its own bits: it may be written and truncated.
  ASSERT_EQ(dos.create("shut\\inside.dat", 0, handle), dos_error::none);
  EXPECT_EQ(write(handle, "new"), 3u);
  dos.close(handle);
  EXPECT_EQ(tree.content("shut/inside.dat"), "new");
  // The folder still shows as a plain directory.
  FindData found{};
  // The missing write bits must not turn into a read-only attribute on the folder.
  ASSERT_EQ(dos.find_first("shut", dos_attr::directory, found), dos_error::none);
  EXPECT_EQ(found.attributes, dos_attr::directory);
  ::chmod(tree.path("shut").c_str(), 0755);
}

TEST_F(DosFiles, CreatingWithTheReadOnlyAttributeLeavesTheHandleWritable) {
  uint16_t handle = 0;
  ASSERT_EQ(dos.create("keep.dat", dos_attr::read_only, handle), dos_error::none);
  // The attribute belongs to the file and not to the handle that created it, so this write works;
  // an opening for writing after the close is refused.
  EXPECT_EQ(write(handle, "kept"), 4u);
  dos.close(handle);
  EXPECT_EQ(tree.content("keep.dat"), "kept");
  EXPECT_EQ(open_error("keep.dat", DosAccess::write), dos_error::access_denied);
  FindData found{};
  // The search asks for no special attributes and still finds the file: read-only does not hide a
  // name.
  ASSERT_EQ(dos.find_first("keep.dat", 0, found), dos_error::none);
  EXPECT_EQ(found.attributes, dos_attr::archive | dos_attr::read_only);
}

// A file a program writes is its earlier self until the handle closes, then the new one whole;
// a program that ends with the handle open has it closed, and landed, by DOS; a link put at the
// file's place meanwhile is not written through.
TEST_F(DosFiles, WrittenFilesLandWholeWhenTheirHandleCloses) {
  const uint16_t handle = open("digits.dat", DosAccess::read_write);
  EXPECT_EQ(write(handle, "ab"), 2u);
  EXPECT_EQ(tree.content("digits.dat"), "0123456789");
  uint32_t position = 0;
  ASSERT_EQ(dos.seek(handle, DosSeek::from_start, 0, position), dos_error::none);
  // The handle sees its own writes at once, although the host's file does not: "ab" lies over "01"
  // and "23" follows from the old content.
  EXPECT_EQ(read(handle, 4), "ab23");
  EXPECT_EQ(dos.close(handle), dos_error::none);
  EXPECT_EQ(tree.content("digits.dat"), "ab23456789");

  // Created over an existing file: the earlier contents stay until the close.
  uint16_t created = 0;
  ASSERT_EQ(dos.create("hello.txt", 0, created), dos_error::none);
  EXPECT_EQ(write(created, "bye"), 3u);
  EXPECT_EQ(tree.content("hello.txt"), "hello");
  EXPECT_EQ(dos.close(created), dos_error::none);
  EXPECT_EQ(tree.content("hello.txt"), "bye");

  const uint16_t linked = open("digits.dat", DosAccess::write);
  // The handle adds one byte at the end, so there is something to land when the link has taken the
  // file's place.
  ASSERT_EQ(dos.seek(linked, DosSeek::from_end, 0, position), dos_error::none);
  EXPECT_EQ(write(linked, "!"), 1u);
  tree.file("elsewhere.dat", "elsewhere");
  std::filesystem::remove(tree.path("digits.dat"));
  std::filesystem::create_symlink(tree.path("elsewhere.dat"), tree.path("digits.dat"));
  // The refusal comes from close, because that is where the written bytes go to the host's file.
  // The write before it had already reported success.
  EXPECT_EQ(dos.close(linked), dos_error::access_denied);
  EXPECT_EQ(tree.content("elsewhere.dat"), "elsewhere");
  EXPECT_TRUE(std::filesystem::is_symlink(tree.path("digits.dat")));
  // Nothing is left beside the files.
  for (const auto& entry : std::filesystem::directory_iterator(tree.root())) {
    // The refused close is covered too: it may not leave a .part file behind.
    EXPECT_NE(entry.path().extension(), ".part") << entry.path();
  }
}

TEST(DosFilesAtTheEnd, AFileLeftOpenLandsWhenTheProgramEnds) {
  DosTree tree;
  tree.file("left.dat", "before");
  {
    // The end of the inner block destroys the machine with the handle still open, which stands for
    // the program's end. The tree is declared outside the block so that it can be checked
    // afterwards.
    MachineFixture m{tree.config('D')};
    uint16_t handle = 0;
    ASSERT_EQ(m.machine.dos().open("left.dat", DosAccess::read_write, handle), dos_error::none);
    uint16_t written = 0;
    ASSERT_EQ(m.machine.dos().write(handle, reinterpret_cast<const uint8_t*>("after!"), 6, written), dos_error::none);
    EXPECT_EQ(tree.content("left.dat"), "before");
  }
  EXPECT_EQ(tree.content("left.dat"), "after!");
}

TEST_F(DosFiles, AWriteOnlyHandleKeepsTheRestOfTheFile) {
  const uint16_t handle = open("digits.dat", DosAccess::write);
  uint32_t position = 0;
  // Opening for writing does not empty the file, as create does. Two bytes written at offset 8
  // replace "89", and the eight before them stay.
  ASSERT_EQ(dos.seek(handle, DosSeek::from_start, 8, position), dos_error::none);
  EXPECT_EQ(write(handle, "XY"), 2u);
  EXPECT_EQ(dos.close(handle), dos_error::none);
  EXPECT_EQ(tree.content("digits.dat"), "01234567XY");
}

TEST_F(DosFiles, AWriteOfNoBytesEndsTheFileThere) {
  const uint16_t handle = open("digits.dat", DosAccess::read_write);
  uint32_t position = 0;
  ASSERT_EQ(dos.seek(handle, DosSeek::from_start, 4, position), dos_error::none);
  // In DOS a write with a count of 0 cuts the file at the current position instead of doing
  // nothing: at offset 4 of "0123456789" it leaves "0123".
  EXPECT_EQ(write(handle, ""), 0u);
  dos.close(handle);
  EXPECT_EQ(tree.content("digits.dat"), "0123");
}

TEST_F(DosFiles, TextModeTurnsCrLfIntoLfAndStopsAtCtrlZ) {
  struct Case {
    std::string content;
    // Read number i asks for counts[i] bytes and must give reads[i], so the two lists have the
    // same length in each row.
    std::vector<uint16_t> counts;
    std::vector<std::string> reads;
  };
  // With a count of 2, "A\r\nB" gives "A\n": the CR is the last byte that fits, and its LF has to
  // be looked at and taken with it, so that the next read starts at B. In "A\r\r\nB" the byte
  // after the first CR is no LF, so that CR stays and the second one pairs up in the next read. A
  // Ctrl-Z after a CR is not swallowed; it ends the text.
  const Case cases[] = {
      {"A\r\nB\r\n", {100}, {"A\nB\n"}},
      {"A\rB\n\r", {100}, {"A\rB\n\r"}},                  // lone CRs stay
      {"AB\x1A" "CD", {100, 100}, {"AB", ""}},
      {"A\r\nB", {2, 100}, {"A\n", "B"}},                 // the pair split between two reads
      {"A\r\r\nB", {2, 100}, {"A\r", "\nB"}},
      {"A\r\x1A" "B", {2, 100}, {"A\r", ""}},
      {"\r\n\r\n", {1, 1, 1}, {"\n", "\n", ""}},
      {"\x1A", {10}, {""}},
      {"", {10}, {""}},
      {"line\r\n", {4, 4}, {"line", "\n"}},
  };
  for (const Case& c : cases) {
    // The file is written anew for each row, after the handle of the row before has been closed.
    tree.file("text.flg", c.content);
    const uint16_t handle = open("text.flg");
    for (size_t i = 0; i < c.counts.size(); ++i) {
      EXPECT_EQ(read(handle, c.counts[i], true), c.reads[i]) << testing::PrintToString(c.content) << " read " << i;
    }
    dos.close(handle);
  }
}

TEST_F(DosFiles, ASeekAfterCtrlZReadsTextAgain) {
  // The literal is split because a hex escape takes as many hex digits as follow it, and B is one.
  tree.file("text.flg", "A\r\n\x1A" "B");
  const uint16_t handle = open("text.flg");
  EXPECT_EQ(read(handle, 100, true), "A\n");
  EXPECT_EQ(read(handle, 100, true), "");
  uint32_t position = 0;
  // A seek by 0 from the current position just asks where the file stands. The answer counts bytes
  // in the file, so A, CR and LF make 3 although the text read gave two characters.
  ASSERT_EQ(dos.seek(handle, DosSeek::from_current, 0, position), dos_error::none);
  EXPECT_EQ(position, 3u);  // left at the Ctrl-Z
  EXPECT_EQ(read(handle, 100, false), "\x1A" "B");
  ASSERT_EQ(dos.seek(handle, DosSeek::from_start, 0, position), dos_error::none);
  EXPECT_EQ(read(handle, 100, true), "A\n");
}

TEST_F(DosFiles, FarReadsAndWritesGoThroughTheMachinesMemory) {
  uint16_t segment = 0;
  uint16_t largest = 0;
  // DOS counts memory in paragraphs of 16 bytes, so this block has 32: room for ten bytes at
  // offset 4 and three at offset 16.
  ASSERT_EQ(dos_allocate(2, segment, largest), dos_error::none);
  uint16_t handle = 0;
  ASSERT_EQ(dos_open("D:\\TEXT.FLG", DosAccess::read, handle), dos_error::file_not_found);
  // The file is made after the failed opening, and the next one must find it.
  tree.file("text.flg", "x\r\ny");
  ASSERT_EQ(dos_open("D:\\TEXT.FLG", DosAccess::read, handle), dos_error::none);
  uint16_t n = 0;
  // The four bytes x, CR, LF, y arrive as three, at offsets 4 to 6, and the count tells the bytes
  // stored and not those taken from the file.
  ASSERT_EQ(dos_read_text_far(handle, FarPtr{segment, 4}, 10, n), dos_error::none);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(peekb(FarPtr{segment, 4}), 'x');
  EXPECT_EQ(peekb(FarPtr{segment, 5}), '\n');
  EXPECT_EQ(peekb(FarPtr{segment, 6}), 'y');
  dos_close(handle);

  ASSERT_EQ(dos_create("D:\\OUT.DAT", 0, handle), dos_error::none);
  ASSERT_EQ(dos_write_far(handle, FarPtr{segment, 4}, 3, n), dos_error::none);
  uint32_t position = 0;
  ASSERT_EQ(dos_seek(handle, DosSeek::from_start, 0, position), dos_error::none);
  // The bytes are read back to another place than they were written from, so the check below
  // cannot pass on what the text read left at offset 4.
  ASSERT_EQ(dos_read_far(handle, FarPtr{segment, 16}, 3, n), dos_error::none);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(peekb(FarPtr{segment, 17}), '\n');
  dos_close(handle);
  // Writing does not turn LF back into CR LF: the three bytes land as they stood in memory.
  EXPECT_EQ(tree.content("OUT.DAT"), "x\ny");
}

}  // namespace
}  // namespace pc
