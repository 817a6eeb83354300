// The tables of the file kinds and finding a listed file's kind from its name.
#include "viewer/file_kinds.h"

const char FormatNames[LastFileKind + 1][CaptionLength + 1] = {
    "        ", "old PS   ", "new PS   ", "hires PS ", "PMaster  ", "Old PSfnt", "New PSfnt",
};
const char DataExtensions[LastFileKind + 1][ExtensionLength + 1] = {
    "", ".DAT", ".POG", ".PNG", ".SHP", ".PFN", ".PNF",
};
const char NameExtensions[LastLibraryKind + 1][ExtensionLength + 1] = {
    "", ".NAM", ".PNM", ".PNM", ".SDR",
};
const char ListedExtensions[LastFileKind + 1][ExtensionLength + 1] = {
    "", ".NAM", ".POG", ".PNG", ".SHP", ".PFN", ".PNF",
};

uint8_t KindOfName(const Text& name) {
  for (uint8_t kind = KindOldPs; kind <= LastFileKind; ++kind) {
    if (FindFrom(TextFrom(ListedExtensions[kind]), name, 1) != 0) return kind;
  }
  return KindNone;
}

bool IsLibraryKind(uint8_t kind) { return kind >= KindOldPs && kind <= LastLibraryKind; }

bool IsFontKind(uint8_t kind) { return kind == KindOldFont || kind == KindNewFont; }
