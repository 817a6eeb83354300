// The ScreenImage records the viewer keeps in far memory for the whole run: the page picture
// that PS pictures are expanded into, the selector's highlight bar and its scroll marks.
#pragma once
#include <cstdint>

#include "services/far.h"

// 88 x 52, filled from a PsImage by ExpandBits before each picture is drawn.
constexpr uint16_t PictureWidth = 88;
constexpr uint16_t PictureHeight = 52;
extern pc::FarPtr PagePicture;

// 9 rows of colour 3, always drawn with OpXor; 112 pixels wide while the directory column is
// active, 168 while the file column is.
constexpr uint16_t HighlightRows = 9;
constexpr uint16_t HighlightDirWidth = 112;
constexpr uint16_t HighlightFileWidth = 168;
extern pc::FarPtr HighlightBar;
void SetHighlightWidth(uint16_t width);

// 49 x 6, colour 3 with arrows and a line in colour 0, drawn with OpCopy above and below a
// column that has more entries than it shows.
constexpr uint16_t MoreMarkWidth = 49;
constexpr uint16_t MoreMarkHeight = 6;
extern pc::FarPtr MoreAbove;
extern pc::FarPtr MoreBelow;

// Takes the far memory and fills the records (the page picture's header is set to 88 x 52 and
// the highlight bar to 9 rows of colour 3). False, with nothing taken, when DOS has not enough
// memory.
bool TakeProgramImages();
void GiveBackProgramImages();
// Forgets the records without giving their memory back (at load, before any machine is run).
void ResetProgramImages();
