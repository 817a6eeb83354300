// Reading a PS font file into the font buffers, and the fields of its header.
#include "services/dos.h"
#include "viewer/far_blocks.h"
#include "viewer/paths.h"
#include "viewer/ps_reading.h"

pc::FarPtr FontHeader{};
pc::FarPtr GlyphData{};
uint16_t GlyphDataLength = 0;

namespace {

// A near copy of FontHeader as the last reading left it, for the header's decoding.
uint8_t HeaderBytes[FontHeaderSize] = {};

void CopyHeader() {
  if (HasBlock(FontHeader)) {
    pc::far_read(FontHeader, HeaderBytes, FontHeaderSize);
  } else {
    for (uint8_t& byte : HeaderBytes) byte = 0;
  }
}

}  // namespace

void ReadFontFile(const Text& file_name) {
  GlyphDataLength = 0;
  CopyHeader();
  const DosPath name = DosPathOf(file_name);
  uint16_t handle = 0;
  // Opened for reading and writing as a library is; a file that may only be read is read.
  if (pc::dos_open(name.chars, pc::DosAccess::read_write, handle) != pc::dos_error::none &&
      pc::dos_open(name.chars, pc::DosAccess::read, handle) != pc::dos_error::none) {
    return;
  }
  uint16_t bytes_read = 0;
  if (HasBlock(FontHeader)) pc::dos_read_far(handle, FontHeader, FontHeaderSize, bytes_read);
  uint32_t size = 0;
  if (pc::dos_file_size(handle, size) == pc::dos_error::none && size > FontHeaderSize && HasBlock(GlyphData)) {
    const uint32_t rest = size - FontHeaderSize;
    const uint16_t wanted = rest > MaxGlyphData ? MaxGlyphData : static_cast<uint16_t>(rest);
    uint32_t position = 0;
    if (pc::dos_seek(handle, pc::DosSeek::from_start, FontHeaderSize, position) == pc::dos_error::none) {
      pc::dos_read_far(handle, GlyphData, wanted, bytes_read);
      GlyphDataLength = bytes_read;
    }
  }
  pc::dos_close(handle);
  CopyHeader();
}

const uint8_t* FontHeaderBytes() { return HeaderBytes; }

uint8_t GlyphWidth(uint8_t c) { return GlyphEntryOf(HeaderBytes, c).Width; }

uint8_t GlyphHeight(uint8_t c) { return GlyphEntryOf(HeaderBytes, c).Height; }

uint16_t GlyphOffset(uint8_t c) { return GlyphEntryOf(HeaderBytes, c).Position; }
