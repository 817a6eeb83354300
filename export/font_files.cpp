// BDF and PSF2 fonts from a PS font (see font_files.h).
#include "export/font_files.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "files/atomic_file.h"

namespace ps_export {

namespace fs = std::filesystem;

namespace {

// BDF sizes are given at 72 dots an inch, so that a point is a pixel.
constexpr int BdfResolution = 72;
constexpr int DecipointsPerPoint = 10;
constexpr int BdfScalableUnits = 1000;  // SWIDTH's units in an em

constexpr uint8_t Psf2Magic[4] = {0x72, 0xB5, 0x4A, 0x86};
constexpr uint32_t Psf2HeaderSize = 32;
constexpr uint32_t Psf2HasUnicodeTable = 1;
constexpr uint32_t Psf2Cells = 256;
constexpr uint8_t Psf2EntryEnd = 0xFF;
constexpr uint8_t SpaceCode = 32;

// A glyph's pixels as the PNG export draws them: each pixel a block of the style's size (read
// through, not copied: a scaled glyph can be large).
struct ScaledGlyph {
  const Glyph* glyph = nullptr;
  int block_w = 1;
  int block_h = 1;
  int code = 0;
  int width = 0;
  int height = 0;
  bool at(int x, int y) const {
    return glyph->ink[static_cast<size_t>(y / block_h) * glyph->width + static_cast<size_t>(x / block_w)] != 0;
  }
};

// The measures every glyph shares.
struct FontMetrics {
  int widest = 0;
  int tallest = 0;
  int gap = 0;          // room after each glyph
  int line_spacing = 0; // room below the tallest glyph
};

FontMetrics metrics_of(const Font& font, const std::vector<ScaledGlyph>& glyphs, const Style& style) {
  FontMetrics m;
  for (const ScaledGlyph& g : glyphs) {
    m.widest = std::max(m.widest, g.width);
    m.tallest = std::max(m.tallest, g.height);
  }
  m.gap = font.glyph_gap * style.block_w();
  m.line_spacing = LineSpacingRows * style.block_h();
  return m;
}

std::vector<ScaledGlyph> scaled_glyphs(const Font& font, const Style& style) {
  std::vector<ScaledGlyph> glyphs;
  for (const Glyph& glyph : font.glyphs) {
    glyphs.push_back({&glyph, style.block_w(), style.block_h(), glyph.code, glyph.width * style.block_w(),
                      glyph.height * style.block_h()});
  }
  return glyphs;
}

// An XLFD field may not hold "-", "*", "?", ",", or a quote.
std::string xlfd_field(const std::string& text) {
  std::string field = text;
  for (char& c : field) {
    if (c == '-' || c == '*' || c == '?' || c == ',' || c == '"') c = '_';
  }
  return field.empty() ? "PS" : field;
}

std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    out += c;
    if (c == '"') out += '"';  // a quote inside a BDF string is written twice
  }
  return out + "\"";
}

std::string hex_row(const ScaledGlyph& g, int y) {
  std::string row;
  char byte_text[3];
  for (int x0 = 0; x0 < g.width; x0 += 8) {
    unsigned byte = 0;
    for (int bit = 0; bit < 8; ++bit) {
      if (x0 + bit < g.width && g.at(x0 + bit, y)) byte |= 0x80u >> bit;
    }
    std::snprintf(byte_text, sizeof byte_text, "%02X", byte);
    row += byte_text;
  }
  return row;
}

void put_u32(std::FILE* out, uint32_t value) {
  for (int i = 0; i < 4; ++i) std::fputc(static_cast<int>((value >> (8 * i)) & 0xFF), out);
}

void put_text(std::FILE* out, const std::string& text) { std::fwrite(text.data(), 1, text.size(), out); }

// Lands the file (a failed write included, which commit() reports).
bool land(files::AtomicFile& file, std::string& error) {
  if (file.commit()) return true;
  error = file.error();
  return false;
}

}  // namespace

bool write_bdf(const fs::path& path, const Font& font, const std::string& name, const Style& style, std::string& error) {
  files::AtomicFile file(path);
  if (!file.is_open()) {
    error = file.error();
    return false;
  }
  std::FILE* out = file.stream();
  const std::vector<ScaledGlyph> glyphs = scaled_glyphs(font, style);
  const FontMetrics m = metrics_of(font, glyphs, style);
  const int ascent = m.tallest;
  const int descent = m.line_spacing;
  const int pixel_size = ascent + descent;
  long advance_sum = 0;
  for (const ScaledGlyph& g : glyphs) advance_sum += g.width + m.gap;
  const long average_width =
      glyphs.empty() ? 0 : (advance_sum * DecipointsPerPoint + static_cast<long>(glyphs.size()) / 2) / static_cast<long>(glyphs.size());
  const std::string size = std::to_string(pixel_size);
  const std::string resolution = std::to_string(BdfResolution);
  const std::string decipoints = std::to_string(pixel_size * DecipointsPerPoint);
  const std::string family = xlfd_field(name);

  std::string bdf = "STARTFONT 2.1\n";
  bdf += "FONT -PS-" + family + "-Medium-R-Normal--" + size + "-" + decipoints + "-" + resolution + "-" + resolution +
         "-P-" + std::to_string(average_width) + "-ISO10646-1\n";
  bdf += "SIZE " + size + " " + resolution + " " + resolution + "\n";
  bdf += "FONTBOUNDINGBOX " + std::to_string(m.widest) + " " + std::to_string(m.tallest) + " 0 0\n";
  const std::vector<std::pair<std::string, std::string>> properties = {
      {"FOUNDRY", quoted("PS")},
      {"FAMILY_NAME", quoted(name)},
      {"WEIGHT_NAME", quoted("Medium")},
      {"SLANT", quoted("R")},
      {"SETWIDTH_NAME", quoted("Normal")},
      {"ADD_STYLE_NAME", quoted("")},
      {"PIXEL_SIZE", size},
      {"POINT_SIZE", decipoints},
      {"RESOLUTION_X", resolution},
      {"RESOLUTION_Y", resolution},
      {"SPACING", quoted("P")},
      {"AVERAGE_WIDTH", std::to_string(average_width)},
      {"CHARSET_REGISTRY", quoted("ISO10646")},
      {"CHARSET_ENCODING", quoted("1")},
      {"FONT_ASCENT", std::to_string(ascent)},
      {"FONT_DESCENT", std::to_string(descent)},
      {"DEFAULT_CHAR", std::to_string(glyphs.empty() ? 0 : glyphs.front().code)},
  };
  bdf += "STARTPROPERTIES " + std::to_string(properties.size()) + "\n";
  for (const auto& [key, value] : properties) bdf += key + " " + value + "\n";
  bdf += "ENDPROPERTIES\n";
  bdf += "CHARS " + std::to_string(glyphs.size()) + "\n";
  put_text(out, bdf);
  char glyph_name[16];
  for (const ScaledGlyph& g : glyphs) {
    // The font's codes 32 to 126 are the same characters in Unicode.
    std::snprintf(glyph_name, sizeof glyph_name, "uni%04X", static_cast<unsigned>(g.code));
    const int advance = g.width + m.gap;
    bdf = std::string("STARTCHAR ") + glyph_name + "\n";
    bdf += "ENCODING " + std::to_string(g.code) + "\n";
    bdf += "SWIDTH " + std::to_string(pixel_size == 0 ? 0 : advance * BdfScalableUnits / pixel_size) + " 0\n";
    bdf += "DWIDTH " + std::to_string(advance) + " 0\n";
    // Top-aligned: every glyph's top row is on the font's top line.
    bdf += "BBX " + std::to_string(g.width) + " " + std::to_string(g.height) + " 0 " + std::to_string(ascent - g.height) + "\n";
    bdf += "BITMAP\n";
    put_text(out, bdf);
    for (int y = 0; y < g.height; ++y) put_text(out, hex_row(g, y) + "\n");
    put_text(out, "ENDCHAR\n");
  }
  put_text(out, "ENDFONT\n");
  return land(file, error);
}

bool write_psf2(const fs::path& path, const Font& font, const Style& style, std::string& error) {
  files::AtomicFile file(path);
  if (!file.is_open()) {
    error = file.error();
    return false;
  }
  std::FILE* out = file.stream();
  const std::vector<ScaledGlyph> glyphs = scaled_glyphs(font, style);
  const FontMetrics m = metrics_of(font, glyphs, style);
  const uint32_t cell_w = static_cast<uint32_t>(m.widest + m.gap);
  const uint32_t cell_h = static_cast<uint32_t>(m.tallest + m.line_spacing);
  const uint32_t row_bytes = (cell_w + 7) / 8;
  const uint32_t cell_bytes = row_bytes * cell_h;

  std::fwrite(Psf2Magic, 1, sizeof Psf2Magic, out);
  put_u32(out, 0);  // version
  put_u32(out, Psf2HeaderSize);
  put_u32(out, Psf2HasUnicodeTable);
  put_u32(out, Psf2Cells);
  put_u32(out, cell_bytes);
  put_u32(out, cell_h);
  put_u32(out, cell_w);
  std::vector<const ScaledGlyph*> by_code(Psf2Cells, nullptr);
  for (const ScaledGlyph& g : glyphs) by_code[static_cast<size_t>(g.code)] = &g;
  std::vector<uint8_t> row(row_bytes);
  for (uint32_t code = 0; code < Psf2Cells; ++code) {
    const ScaledGlyph* g = by_code[code];
    for (uint32_t y = 0; y < cell_h; ++y) {
      std::fill(row.begin(), row.end(), uint8_t{0});
      for (int x = 0; g != nullptr && static_cast<int>(y) < g->height && x < g->width; ++x) {
        if (g->at(x, static_cast<int>(y))) row[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80u >> (x % 8));
      }
      std::fwrite(row.data(), 1, row.size(), out);
    }
  }
  std::vector<bool> present(Psf2Cells, false);
  for (uint32_t code = 0; code < Psf2Cells; ++code) present[code] = by_code[code] != nullptr;
  // A console font needs a space; a font without a glyph for it gets an empty cell.
  present[SpaceCode] = true;
  for (uint32_t code = 0; code < Psf2Cells; ++code) {
    // The font's codes (32 to 126) are the same characters in code page 437 and in Unicode, each
    // one byte of UTF-8.
    if (present[code]) std::fputc(static_cast<int>(code), out);
    std::fputc(Psf2EntryEnd, out);
  }
  return land(file, error);
}

}  // namespace ps_export
