// The kinds of file the viewer lists, decided by extension (the kinds and their tables are in
// ps_decode.h): finding a listed file's kind, and whether it is shown as pictures or as a font.
#pragma once
#include <cstdint>

#include "viewer/ps_decode.h"
#include "viewer/screen/text_utils.h"

// The kind of a DOS file name: the first kind, in code order, whose listed extension the name
// contains; KindNone when it contains none.
uint8_t KindOfName(const Text& name);
bool IsLibraryKind(uint8_t kind);
bool IsFontKind(uint8_t kind);
