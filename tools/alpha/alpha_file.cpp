// Assembling of the alpha file: the glyph bitmaps encoded as white four-plane blocks in code order.
#include "tools/alpha/alpha_file.h"

#include <stdexcept>

#include "tools/alpha/alpha_layout.h"
#include "tools/alpha/glyph_art.h"
#include "tools/imaging/image_block.h"

namespace data_tools {

std::vector<std::uint8_t> build_alpha_file() {
  const std::vector<IndexedImage> glyphs = read_glyph_bands(glyph_bands(), kFirstGlyphCode, kGlyphCount);
  std::vector<std::uint8_t> file;
  file.reserve(kAlphaFileBytes);
  for (const IndexedImage& glyph : glyphs) {
    const std::vector<std::uint8_t> block = encode_image_block(glyph);
    if (block.size() != kGlyphBlockBytes) {
      throw std::logic_error("a glyph block is not 133 bytes");
    }
    file.insert(file.end(), block.begin(), block.end());
  }
  return file;
}

}  // namespace data_tools
