// The snapshot writer: snapshots land in the order they were taken, a picture seen before is
// written as the same bytes, and a picture that differs in one pixel or one colour is its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "host/headless/snapshot_writer.h"

namespace host {
namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::unique_ptr<pc::Frame> frame_with(uint8_t index, uint32_t colour) {
  auto frame = std::make_unique<pc::Frame>();
  frame->index.fill(index);
  frame->palette[1] = colour;
  return frame;
}

TEST(SnapshotWriter, SnapshotsLandInOrderAndAPictureSeenBeforeGivesTheSameBytes) {
  const fs::path dir = fs::temp_directory_path() / ("snapshot_writer_test_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    SnapshotWriter writer;
    // The same name taken twice: the later picture is the file.
    writer.write({frame_with(0, 0xFF0000), {}, (dir / "same.png").string(), "", ""});
    writer.write({frame_with(1, 0xFF0000), {}, (dir / "same.png").string(), (dir / "same.txt").string(), "later"});
    writer.write({frame_with(1, 0xFF0000), {}, (dir / "again.png").string(), "", ""});
    auto one_pixel = frame_with(1, 0xFF0000);
    one_pixel->index[640 * 200 - 1] = 0;
    writer.write({std::move(one_pixel), {}, (dir / "one_pixel.png").string(), "", ""});
    writer.write({frame_with(1, 0x00FF00), {}, (dir / "one_colour.png").string(), "", ""});
    writer.write({frame_with(1, 0xFF0000), {PixelBlock{2, 2}}, (dir / "blocks.png").string(), "", ""});
    writer.write({frame_with(1, 0xFF0000), {}, (dir / "missing" / "lost.png").string(), "", ""});
    const std::vector<SnapshotWriter::Failure> failures = writer.wait();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].number, 6u);
    EXPECT_NE(failures[0].error.find("lost.png"), std::string::npos) << failures[0].error;
    EXPECT_TRUE(writer.wait().empty()) << "a failure is given once";
  }
  const std::string later = read_file(dir / "same.png");
  EXPECT_FALSE(later.empty());
  EXPECT_EQ(read_file(dir / "same.txt"), "later");
  EXPECT_EQ(read_file(dir / "again.png"), later);
  EXPECT_NE(read_file(dir / "one_pixel.png"), later);
  EXPECT_NE(read_file(dir / "one_colour.png"), later);
  EXPECT_NE(read_file(dir / "blocks.png"), later);
  std::vector<uint8_t> first;
  ASSERT_TRUE(encode_png(*frame_with(0, 0xFF0000), PngShape{}, first));
  EXPECT_NE(std::string(first.begin(), first.end()), later);
  fs::remove_all(dir);
}

// A writer that is destroyed without being waited for still lands what it was given.
TEST(SnapshotWriter, EverySnapshotLandsBeforeTheWriterIsGone) {
  const fs::path dir = fs::temp_directory_path() / ("snapshot_writer_end_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    SnapshotWriter writer;
    for (int i = 0; i < 20; ++i) {
      writer.write({frame_with(static_cast<uint8_t>(i % 4), 0x123456), {}, (dir / (std::to_string(i) + ".png")).string(), "", ""});
    }
  }
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(read_file(dir / (std::to_string(i) + ".png")).empty()) << i;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace host
