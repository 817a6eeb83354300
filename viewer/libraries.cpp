// Picture libraries: opening (or creating) a data or names file, counting its records, reading
// one record into the library's buffer, closing it, and the two libraries of the chosen file.
#include <cstdint>

#include "services/dos.h"
#include "viewer/browser.h"
#include "viewer/far_blocks.h"
#include "viewer/file_kinds.h"
#include "viewer/paths.h"
#include "viewer/ps_reading.h"

// OpenLibrary fills a PsLibrary with its kind, layout, handle, buffer and count; ReadRecord then
// brings one record at a time into the buffer, and CloseLibrary gives up the handle and the
// buffer. OpenSelected does the opening for both files of the global Selection and sets
// ImageTotal. ImageData points into Buffer, so a new read replaces what it shows and closing ends
// its use.
PsLibrary NamesLibrary;
PsLibrary ImageLibrary;
uint16_t ImageTotal = 0;

namespace {

// Hidden and system files count as there, so that they are opened rather than created anew
// over their contents.
constexpr uint8_t ExistingFileAttributes = pc::dos_attr::hidden | pc::dos_attr::system;

bool FileExists(const DosPath& name) {
  pc::FindData found{};
  return pc::dos_find_first(name.chars, ExistingFileAttributes, found) == pc::dos_error::none;
}

void SetLayout(PsLibrary& library, uint16_t record_size) {
  const RecordLayout layout = LayoutOfKind(library.Kind, record_size);
  library.HeaderSize = layout.HeaderSize;
  library.RecordSize = layout.RecordSize;
}

// An existing file is opened for reading and writing; one that may only be read (a read-only
// file, a write-protected disk) is opened for reading, so that it is still shown.
bool OpenFile(const DosPath& name, uint16_t& handle) {
  if (FileExists(name)) {
    if (pc::dos_open(name.chars, pc::DosAccess::read_write, handle) == pc::dos_error::none) return true;
    return pc::dos_open(name.chars, pc::DosAccess::read, handle) == pc::dos_error::none;
  }
  // Reached only when the search found nothing, since creating over an existing file would empty
  // it.
  return pc::dos_create(name.chars, 0, handle) == pc::dos_error::none;
}

void WriteFreshHeader(PsLibrary& library) {
  uint8_t header[LibraryHeaderSize] = {};
  // The word is stored low byte first, so 256 becomes the bytes 0 and 1. The count at offset 8
  // stays 0.
  header[2] = static_cast<uint8_t>(LibraryHeaderSecondWord & 0xFF);
  header[3] = static_cast<uint8_t>(LibraryHeaderSecondWord >> 8);
  uint32_t position = 0;
  uint16_t written = 0;
  if (pc::dos_seek(library.Handle, pc::DosSeek::from_start, 0, position) != pc::dos_error::none) return;
  pc::dos_write(library.Handle, header, LibraryHeaderSize, written);
}

}  // namespace

pc::FarPtr OpenLibrary(const Text& file_name, PsLibrary& library, uint16_t record_size) {
  // The old contents are overwritten, not closed, so a library still in use must go through
  // CloseLibrary first or its handle and far block are lost.
  library = PsLibrary{};
  library.FileName = file_name;
  library.Kind = LibraryKindOfName(file_name.chars, file_name.length);
  SetLayout(library, record_size);
  const DosPath name = DosPathOf(file_name);
  library.IsOpen = OpenFile(name, library.Handle);
  if (library.RecordSize > 0) library.Buffer = TakeFarBlock(library.RecordSize);
  // Without a buffer the file is closed again, so an open library is sure to have somewhere to
  // read into.
  if (!HasBlock(library.Buffer) && library.IsOpen) {
    pc::dos_close(library.Handle);
    library.IsOpen = false;
  }
  library.ImageData = HasBlock(library.Buffer)
                          ? pc::far_offset(library.Buffer, LayoutOfKind(library.Kind, record_size).ImageOffset)
                          : library.Buffer;
  // Must come after the layout and the handle are set, as the count is worked out from both.
  library.Count = LibraryCount(library);
  return library.ImageData;
}

uint16_t LibraryCount(PsLibrary& library) {
  if (!library.IsOpen || library.RecordSize == 0) return 0;
  if (CountsFromHeader(library.Kind)) {
    uint8_t header[LibraryHeaderSize] = {};
    uint32_t position = 0;
    uint16_t bytes_read = 0;
    if (pc::dos_seek(library.Handle, pc::DosSeek::from_start, 0, position) != pc::dos_error::none) return 0;
    pc::dos_read(library.Handle, header, LibraryHeaderSize, bytes_read);
    // An empty file, such as one OpenFile has just created, is given a header here. A header cut
    // short is left alone, and its missing count bytes are taken as 0.
    if (bytes_read == 0) {
      WriteFreshHeader(library);
      return 0;
    }
    return HeaderImageCount(header, bytes_read);
  }
  uint32_t size = 0;
  if (pc::dos_file_size(library.Handle, size) != pc::dos_error::none) return 0;
  // Passing RecordSize back in gives the same layout again: for kind 0 it is the size the caller
  // chose, and the other kinds ignore it.
  return RecordsInSize(LayoutOfKind(library.Kind, library.RecordSize), size);
}

void ReadRecord(PsLibrary& library, uint16_t n) {
  // RecordPosition would take 0 as record 1, so it is turned away here and the buffer keeps its
  // contents.
  if (!library.IsOpen || !HasBlock(library.Buffer) || n == 0) return;
  // Record 3 of a .POG file, for example, lies at 10 + 2 * 572 = 1154.
  const uint32_t at = RecordPosition(LayoutOfKind(library.Kind, library.RecordSize), n);
  uint32_t position = 0;
  if (pc::dos_seek(library.Handle, pc::DosSeek::from_start, static_cast<int32_t>(at), position) != pc::dos_error::none) {
    return;
  }
  uint16_t bytes_read = 0;
  pc::dos_read_far(library.Handle, library.Buffer, library.RecordSize, bytes_read);
}

void CloseLibrary(PsLibrary& library) {
  if (library.IsOpen) pc::dos_close(library.Handle);
  library.IsOpen = false;
  GiveBackFarBlock(library.Buffer);
  // Cleared because it pointed into the block just given back.
  library.ImageData = pc::FarPtr{};
  library.Count = 0;
}

Text TrimName(pc::FarPtr record) {
  Text name;
  if (!HasBlock(record)) return name;
  uint8_t bytes[NameRecordSize] = {};
  // Sixteen bytes are copied whatever the name's length, so the record's block must hold at least
  // that many.
  pc::far_read(record, bytes, NameRecordSize);
  const uint8_t length = TrimmedNameLength(bytes);
  for (uint8_t i = 0; i < length; ++i) AppendChar(name, static_cast<char>(bytes[i]));
  return name;
}

void OpenSelected() {
  ImageTotal = 0;
  // This test must come before the lookups below: NameExtensions ends at KindPMaster and has no
  // entry for a font.
  if (!IsLibraryKind(Selection.Kind)) return;
  const uint8_t kind = Selection.Kind;
  Text names = CurrentPath;
  AppendText(names, TextOfName(Selection.Name));
  Text data = names;
  AppendText(names, TextFrom(NameExtensions[kind]));
  AppendText(data, TextFrom(DataExtensions[kind]));
  // None of the names extensions is in DataExtensions, so the file gets kind 0 and its record size
  // comes from this argument.
  OpenLibrary(names, NamesLibrary, NameRecordSize);
  OpenLibrary(data, ImageLibrary, PlainRecordSize);
  ImageTotal = ShownPictureCount(LibraryCount(ImageLibrary));
}

// Only forgets the records; no handle is closed and no far block is given back.
void ResetLibraries() {
  NamesLibrary = PsLibrary{};
  ImageLibrary = PsLibrary{};
  ImageTotal = 0;
}
