// Assembling of the shapes file: each picture encoded as a four-plane block at its fixed offset.
#include "tools/flags/shapes_file.h"

#include <stdexcept>
#include <string>

#include "tools/flags/extra_pictures.h"
#include "tools/flags/flag_designs.h"
#include "tools/flags/shapes_layout.h"
#include "tools/imaging/image_block.h"

namespace data_tools {
namespace {

// Builds the file strictly front to back: quit picture, flags in design order, then the two spare
// pictures. Each picture is encoded and appended only if the file has reached its offset and the
// block ends where the next picture starts, so order and sizes are checked at every step.
void append_picture(std::vector<std::uint8_t>& file, int picture, const IndexedImage& image) {
  const std::vector<std::uint8_t> block = encode_image_block(image);
  const std::size_t start = shape_offsets[static_cast<std::size_t>(picture)];
  const std::size_t end = shape_offsets[static_cast<std::size_t>(picture + 1)];
  // For a flag the block must be 965 bytes, as from offset 465 to 1430.
  if (file.size() != start || block.size() != end - start) {
    throw std::logic_error("picture " + std::to_string(picture) + " does not fill its place in the shapes file");
  }
  file.insert(file.end(), block.begin(), block.end());
}

}  // namespace

std::vector<std::uint8_t> build_shapes_file() {
  std::vector<std::uint8_t> file;
  file.reserve(kShapesFileBytes);
  append_picture(file, kQuitPicture, quit_picture());
  int picture = kFirstFlagPicture;
  for (const FlagDesign& design : flag_designs()) {
    append_picture(file, picture++, flag_picture(design));
  }
  // The flags must have used up numbers 1 to 26, or the start check throws here.
  append_picture(file, kSparePictures[0], anchor_picture());
  append_picture(file, kSparePictures[1], sailing_boat_picture());
  return file;
}

}  // namespace data_tools
