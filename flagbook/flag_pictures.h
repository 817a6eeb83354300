// The flags as the game draws them: the shapes data read from shapes.qav as the game's start-up
// reads it, and each letter's picture picked out of it through the game's own layout of the data
// (shape_offsets) and its image_block header, as pixels of the game's 640 x 200 screen.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace flagbook {

// A screen pixel of the 640 x 200 mode is 5 units wide and 12 high on a 4:3 screen.
constexpr double screen_pixel_width = 5.0;
constexpr double screen_pixel_height = 12.0;

// One picture: its pixels as colour indices of the 16-colour palette (the game's sixteen-colour
// screen), or, for the two-colour screen, 15 where the intensity plane is set and 0 elsewhere.
// `drawn` is false where the block's last-byte mask leaves the screen as it was.
struct FlagPicture {
  int width_px = 0;
  int height_px = 0;
  std::vector<uint8_t> colour;
  std::vector<bool> drawn;
  uint8_t colour_at(int x, int y) const { return colour[static_cast<size_t>(y * width_px + x)]; }
  bool drawn_at(int x, int y) const { return drawn[static_cast<size_t>(y * width_px + x)]; }
};

enum class ScreenColours { sixteen, two };

// The shapes data as start-up leaves it: the first 25853 bytes of the file, the rest of the
// buffer zero when the file is shorter. Nothing, with `error` saying why, when it cannot be read.
std::optional<std::vector<uint8_t>> read_shapes_file(const std::filesystem::path& path, std::string& error);

// The flag of letter index n (0 to 25) in `shapes` (as read_shapes_file gives it). Nothing when
// the picture's header describes a block that does not fit its place in the data, which the
// game then does not draw either.
std::optional<FlagPicture> letter_flag(const std::vector<uint8_t>& shapes, int n, ScreenColours colours);

// 0x00RRGGBB of a colour index as the game's screen shows it.
uint32_t screen_rgb(uint8_t colour);

// The game's data folder, found from this program's own folder as the game finds it:
// <prefix>/share/hoistel for <prefix>/bin/flagbook (the build tree keeps a copy there too).
std::filesystem::path game_data_folder();

}  // namespace flagbook
