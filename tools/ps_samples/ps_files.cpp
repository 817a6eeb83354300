// Writing the PS picture libraries, names files and fonts of the samples.
#include "ps_files.h"

#include <stdexcept>

namespace ps_samples {

namespace {

// Builds each file in memory as one byte vector, front to back, and returns it; nothing here
// writes to disk. The picture libraries append records in list order, so a library and a names
// file made from the same list match by position. Both font writers take the block from
// FontHeader, let Bitmaps lay out the glyphs and report where each begins, and then patch those
// positions into the header through PutWord. A glyph side over 255, a font position over 16 bits
// or a name over 16 characters throws.
constexpr size_t NameRecord = 16;
constexpr size_t HeaderSize = 384;
constexpr size_t WidthsAt = 4;
constexpr size_t HeightsAt = 99;
// The tables adjoin: 95 widths from 4, 95 heights from 99, and 95 words from 194 that end at 384,
// the header's size.
constexpr size_t OffsetsAt = 194;
constexpr size_t NewFontBlockBase = 217;
constexpr size_t FactorA = 206;
constexpr size_t FactorB = 207;

void AddWord(Bytes& out, unsigned value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

void AddPicture(Bytes& out, const Picture& picture) {
  const auto bytes = picture.bytes();
  out.insert(out.end(), bytes.begin(), bytes.end());
}

void PutWord(Bytes& out, size_t at, size_t value) {
  if (value > 0xFFFF) throw std::runtime_error("font position beyond 16 bits");
  out[at] = static_cast<uint8_t>(value & 0xFF);
  out[at + 1] = static_cast<uint8_t>(value >> 8);
}

// The header with widths and heights; the positions are filled in by the caller.
Bytes FontHeader(const FontGlyphs& glyphs) {
  Bytes header(HeaderSize, 0);
  for (size_t i = 0; i < FontChars; ++i) {
    if (glyphs[i].width > 255 || glyphs[i].height > 255) throw std::runtime_error("glyph too large");
    header[WidthsAt + i] = static_cast<uint8_t>(glyphs[i].width);
    header[HeightsAt + i] = static_cast<uint8_t>(glyphs[i].height);
  }
  return header;
}

// The bitmaps from "!" to "~", then the space's; `positions` gets where each one begins,
// counted from the first.
Bytes Bitmaps(const FontGlyphs& glyphs, std::array<size_t, FontChars>& positions) {
  Bytes out;
  for (size_t i = 1; i <= FontChars; ++i) {
    const size_t index = i % FontChars;  // 1..94, then 0 (the space)
    // Taken before the append, so it is the glyph's start. With 32-byte glyphs "!" gets 0 and the
    // space 94 * 32 = 3008.
    positions[index] = out.size();
    out.insert(out.end(), glyphs[index].bitmap.begin(), glyphs[index].bitmap.end());
  }
  return out;
}

}  // namespace

Bytes OldPsData(const std::vector<NamedPicture>& pictures) {
  Bytes out;
  for (const NamedPicture& p : pictures) AddPicture(out, p.picture);
  return out;
}

Bytes HeaderedPsData(const std::vector<NamedPicture>& pictures) {
  Bytes out;
  AddWord(out, 0);
  AddWord(out, 256);
  AddWord(out, 0);
  AddWord(out, 0);
  // The count is the fifth word, at offset 8; 16 pictures give the bytes 10 00 (hex) there.
  AddWord(out, static_cast<unsigned>(pictures.size()));
  for (const NamedPicture& p : pictures) AddPicture(out, p.picture);
  return out;
}

Bytes PMasterData(const std::vector<NamedPicture>& pictures) {
  Bytes out;
  for (const NamedPicture& p : pictures) {
    AddWord(out, PictureWidth);
    AddWord(out, PictureHeight);
    AddPicture(out, p.picture);
    out.push_back(0);
  }
  return out;
}

Bytes NamesFile(const std::vector<NamedPicture>& pictures, uint8_t fill) {
  Bytes out;
  for (const NamedPicture& p : pictures) {
    if (p.name.size() > NameRecord) throw std::runtime_error("name longer than 16: " + p.name);
    // A name of exactly 16 characters leaves no fill byte, so a reader can't rely on a terminator.
    for (size_t i = 0; i < NameRecord; ++i) out.push_back(i < p.name.size() ? static_cast<uint8_t>(p.name[i]) : fill);
  }
  return out;
}

Bytes OldFontFile(const FontGlyphs& glyphs) {
  Bytes out = FontHeader(glyphs);
  std::array<size_t, FontChars> positions{};
  const Bytes bitmaps = Bitmaps(glyphs, positions);
  for (size_t i = 0; i < FontChars; ++i) PutWord(out, OffsetsAt + 2 * i, HeaderSize + positions[i]);
  out.insert(out.end(), bitmaps.begin(), bitmaps.end());
  return out;
}

Bytes NewFontFile(const FontGlyphs& glyphs, uint8_t a, uint8_t b) {
  Bytes out = FontHeader(glyphs);
  std::array<size_t, FontChars> positions{};
  const Bytes bitmaps = Bitmaps(glyphs, positions);
  for (size_t i = 0; i < FontChars; ++i) PutWord(out, OffsetsAt + 2 * i, positions[i]);
  // At least 217 bytes, so offsets 206 and 207 exist even when a or b is 0. With 6 and 8 the block
  // is 265 bytes and the bitmaps begin at 384 + 265 = 649.
  Bytes block(NewFontBlockBase + size_t{a} * b, 0);
  block[FactorA] = a;
  block[FactorB] = b;
  out.insert(out.end(), block.begin(), block.end());
  out.insert(out.end(), bitmaps.begin(), bitmaps.end());
  return out;
}

}  // namespace ps_samples
