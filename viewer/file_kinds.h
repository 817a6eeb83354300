// The kinds of file the viewer lists, decided by extension: which files belong to a kind, its
// caption in the file column, and whether it is shown as pictures or as a font.
#pragma once
#include <cstdint>

#include "viewer/screen/text_utils.h"

// FileKind codes.
constexpr uint8_t KindNone = 0;
constexpr uint8_t KindOldPs = 1;    // listed by ".NAM", pictures in ".DAT"
constexpr uint8_t KindNewPs = 2;    // ".POG" with names in ".PNM"
constexpr uint8_t KindHiresPs = 3;  // ".PNG" with names in ".PNM"
constexpr uint8_t KindPMaster = 4;  // ".SHP" with names in ".SDR"
constexpr uint8_t KindOldFont = 5;  // ".PFN"
constexpr uint8_t KindNewFont = 6;  // ".PNF"
constexpr uint8_t LastFileKind = KindNewFont;
constexpr uint8_t LastLibraryKind = KindPMaster;

constexpr uint8_t CaptionLength = 9;
constexpr uint8_t ExtensionLength = 4;  // the dot and three letters

// Indexed by FileKind; entry 0 is eight spaces or empty. The captions are filled out with
// spaces to 9 characters.
extern const char FormatNames[LastFileKind + 1][CaptionLength + 1];
extern const char DataExtensions[LastFileKind + 1][ExtensionLength + 1];
extern const char NameExtensions[LastLibraryKind + 1][ExtensionLength + 1];
// The extension by which the selector lists a kind: an old PS library by its names file, the
// others by their data file.
extern const char ListedExtensions[LastFileKind + 1][ExtensionLength + 1];

// The kind of a DOS file name: the first kind, in code order, whose listed extension the name
// contains; KindNone when it contains none.
uint8_t KindOfName(const Text& name);
bool IsLibraryKind(uint8_t kind);
bool IsFontKind(uint8_t kind);
