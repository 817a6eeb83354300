// Reading the PS files through DOS: picture libraries (a data file of fixed-size records with an
// optional header, and a names file of 16-byte records) and PS fonts (a 384-byte header and the
// glyph bitmaps). What the bytes mean is decided in ps_decode.h. The files are untrusted:
// whatever they hold, reading them stays within the buffers.
#pragma once
#include <cstdint>

#include "services/far.h"
#include "viewer/ps_decode.h"
#include "viewer/screen/text_utils.h"

// An open library file. Buffer holds one record (RecordSize bytes of far memory, zero when
// taken) and ImageData is where the picture begins in it.
struct PsLibrary {
  uint8_t Kind = LibraryNames;
  Text FileName;
  bool IsOpen = false;
  uint16_t Handle = 0;
  uint16_t RecordSize = 0;
  uint16_t HeaderSize = 0;
  uint16_t Count = 0;
  pc::FarPtr Buffer{};
  pc::FarPtr ImageData{};
};

// Opens the file (creating it empty if it does not exist) and fills in the library; the
// record size is used for kind 0 only. A file that is there but may not be written is opened
// for reading. Returns ImageData. A file that cannot be opened or created leaves the library
// closed with a count of 0.
pc::FarPtr OpenLibrary(const Text& file_name, PsLibrary& library, uint16_t record_size);
// The number of records: the header's count for kinds 2 and 3 (an empty file first gets a
// fresh header and counts 0), else the file size div RecordSize.
uint16_t LibraryCount(PsLibrary& library);
// Reads record n (from 1) into Buffer. What a short read or a closed file does not reach keeps
// its previous contents.
void ReadRecord(PsLibrary& library, uint16_t n);
void CloseLibrary(PsLibrary& library);

// A 16-byte name record as display text: trailing 00h bytes removed, then trailing spaces.
Text TrimName(pc::FarPtr record);

// The two libraries of the picture library being shown, and its picture count.
extern PsLibrary NamesLibrary;
extern PsLibrary ImageLibrary;
extern uint16_t ImageTotal;
// Opens NamesLibrary and ImageLibrary for the Selection in CurrentPath and sets ImageTotal.
void OpenSelected();
void ResetLibraries();

// --- PS fonts ---
// The font buffers (FontHeader of 384 bytes, GlyphData of 12000) and how much of GlyphData the
// last reading filled.
extern pc::FarPtr FontHeader;
extern pc::FarPtr GlyphData;
extern uint16_t GlyphDataLength;
// Reads the file into the buffers: the first 384 bytes into FontHeader, the rest (at most
// 12000 bytes) into GlyphData. What is not read keeps its previous contents. A file that may
// not be written is read all the same.
void ReadFontFile(const Text& file_name);
// The FontHeader as the last reading left it (384 bytes), and its fields for character c (32..126).
const uint8_t* FontHeaderBytes();
uint8_t GlyphWidth(uint8_t c);
uint8_t GlyphHeight(uint8_t c);
uint16_t GlyphOffset(uint8_t c);
