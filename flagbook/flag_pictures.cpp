// Reading shapes.qav and picking a letter's flag out of it as pixels.
#include "flagbook/flag_pictures.h"

#include <fcntl.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "game/graphics/flag_shapes.h"
#include "game/graphics/image_block.h"
#include "game/modes/flag_alphabet.h"
#include "pc/video/palette.h"

namespace flagbook {

namespace fs = std::filesystem;

// Reads the shapes data into a buffer of fixed size and decodes single letters from it into one
// colour index and one drawn flag per pixel. letter_flag relies on that size: it refuses a smaller
// buffer, then finds the letter's block by its offset and checks the header before touching pixel
// data. screen_rgb later turns the colour indices into screen colours, and game_data_folder gives
// the default place to look for the file.
std::optional<std::vector<uint8_t>> read_shapes_file(const fs::path& path, std::string& error) {
  // For a FIFO, O_NONBLOCK keeps the open from waiting until a writer appears.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = "cannot open " + path.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  std::vector<uint8_t> data(shapes_data_bytes, 0);
  size_t filled = 0;
  // A read may return fewer bytes than asked for, so the loop goes on until the buffer is full or
  // the file ends. Bytes past the buffer's size are never read.
  while (filled < data.size()) {
    const ssize_t n = ::read(fd, data.data() + filled, data.size() - filled);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // The message is built before the close, which could change errno.
      error = "cannot read " + path.string() + ": " + std::strerror(errno);
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    filled += static_cast<size_t>(n);
  }
  ::close(fd);
  return data;
}

std::optional<FlagPicture> letter_flag(const std::vector<uint8_t>& shapes, int n, ScreenColours colours) {
  if (n < 0 || n >= letter_count || shapes.size() < shapes_data_bytes) return std::nullopt;
  const int16_t shape = letter_shape(static_cast<int16_t>(n));
  const uint16_t at = shape_offsets[static_cast<size_t>(shape)];
  const uint8_t* block = shapes.data() + at;
  const ImageHeader header = parse_image_header(block);
  // Room for all the sixteen-colour planes is required even when only the two-colour picture is
  // wanted.
  if (!image_block_fits(header, image_block::planes_sixteen, shape_room(shape))) return std::nullopt;
  if (header.height == 0 || header.bytes_per_row == 0 || header.last_mask == 0) return std::nullopt;

  FlagPicture picture;
  // The mask's set bits run from bit 7 down, one for each pixel of the last byte.
  const int last_byte_px = 8 - std::countr_zero(header.last_mask);
  picture.width_px = (header.bytes_per_row - 1) * 8 + last_byte_px;
  picture.height_px = header.height;
  const size_t pixels = static_cast<size_t>(picture.width_px) * static_cast<size_t>(picture.height_px);
  picture.colour.assign(pixels, 0);
  picture.drawn.assign(pixels, true);
  // The planes stand in the block as intensity, red, green, blue: colour bits 3 down to 0. The
  // two-colour screen shows the first (intensity) plane alone.
  const uint16_t planes = colours == ScreenColours::sixteen ? image_block::planes_sixteen : image_block::planes_two;
  for (uint16_t plane = 0; plane < planes; ++plane) {
    // Planes 0 to 3 give bits 8, 4, 2 and 1, which are combined below: a pixel set in planes 0 and
    // 2 gets colour 10.
    const uint8_t bit = colours == ScreenColours::sixteen ? static_cast<uint8_t>(8 >> plane) : uint8_t{15};
    for (int y = 0; y < picture.height_px; ++y) {
      const uint8_t* row = block + image_row_offset(header, plane, static_cast<uint16_t>(y));
      for (int x = 0; x < picture.width_px; ++x) {
        const uint8_t mask = static_cast<uint8_t>(0x80 >> (x % 8));
        const bool last_byte = x / 8 == header.bytes_per_row - 1;
        const size_t i = static_cast<size_t>(y * picture.width_px + x);
        // The width already ends at the mask's lowest set bit, so this matters only for a mask
        // with a hole: 0xA0 gives 3 pixels, the middle one undrawn.
        if (last_byte && (header.last_mask & mask) == 0) picture.drawn[i] = false;
        if ((row[x / 8] & mask) != 0) picture.colour[i] = static_cast<uint8_t>(picture.colour[i] | bit);
      }
    }
  }
  return picture;
}

// The mask keeps the index within 0 to 15.
uint32_t screen_rgb(uint8_t colour) { return pc::standard_colours_rgb[colour & 15]; }

fs::path game_data_folder() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  // Normalising works on the path's text alone, so the folder need not exist.
  return (exe.parent_path() / SUITE_DATA_FROM_BIN / "hoistel").lexically_normal();
}

}  // namespace flagbook
