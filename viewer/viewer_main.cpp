// The viewer's start-up and main loop: scan the directory, let the selector choose (or open a
// lone file at once on the first pass), show the choice, and come back until nothing is chosen.
#include "viewer/viewer_main.h"

#include "services/bios.h"

#include "viewer/browser.h"
#include "viewer/file_kinds.h"
#include "viewer/font_display.h"
#include "viewer/image_display.h"
#include "viewer/program_images.h"
#include "viewer/ps_reading.h"
#include "viewer/paths.h"
#include "viewer/scan.h"
#include "viewer/screen/input.h"
#include "viewer/screen/screen.h"
#include "viewer/selector.h"

namespace {

constexpr uint8_t GraphicsMode = 4;
constexpr uint8_t SetPalette = 1;
constexpr uint8_t TextMode = 3;
constexpr uint8_t KeepPalette = 255;
constexpr char Title[] = "Cobaltan's PS Display";
constexpr char Heading[] = "Select File to Display";
// Said on the text screen of a PC without a colour graphics adapter, where nothing could be
// drawn: centred on row 12, as a grey line on a monochrome screen.
constexpr char NoGraphicsText[] = "Sorry, but you must have a standard graphics card to view PS pictures.";
constexpr uint8_t NoGraphicsRow = 12;
constexpr uint8_t NoGraphicsAttribute = 0x07;
constexpr uint8_t TextColumns = 80;
constexpr uint8_t PromptRow = 23;  // where the shell's prompt follows
constexpr uint8_t TextPage = 0;

bool GraphicsAdapterPresent() {
  switch (pc::query_video_config().adapter) {
    case pc::AdapterClass::cga:
    case pc::AdapterClass::ega:
    case pc::AdapterClass::vga:
    case pc::AdapterClass::mcga:
      return true;
    default:
      return false;
  }
}

void RefuseTextOnlyAdapter() {
  constexpr uint8_t length = sizeof NoGraphicsText - 1;
  uint8_t column = (TextColumns - length) / 2;
  for (uint8_t i = 0; i < length; ++i, ++column) {
    pc::bios_set_cursor_position(TextPage, NoGraphicsRow, column);
    pc::bios_write_char_attr(static_cast<uint8_t>(NoGraphicsText[i]), TextPage, NoGraphicsAttribute, 1);
  }
  pc::bios_set_cursor_position(TextPage, PromptRow, 0);
}

}  // namespace

bool StartViewer() {
  InitScreen();
  // The page picture's header (88 x 52) and the highlight bar are set as the images are taken.
  if (!TakeProgramImages()) return false;
  SelectorHeading = TextFrom(Heading);
  ProgramTitle = TextFrom(Title);
  InitInput();
  CurrentPath = CurrentDirectoryPath(MaxPathLength);
  AutoOpen = true;
  FileRow = 1;
  FileTop = 1;
  DirRow = 1;
  DirTop = 1;
  SetScreenMode(GraphicsMode, SetPalette);
  return true;
}

namespace {

void ShowSelection() {
  if (IsLibraryKind(Selection.Kind)) {
    ShowImages(Selection);
  } else if (IsFontKind(Selection.Kind)) {
    ShowFont(Selection);
  }
}

}  // namespace

void ResetViewer() {
  ResetBrowser();
  ResetSelector();
  ResetLibraries();
  ResetImageDisplay();
  ResetFontDisplay();
  ResetProgramImages();
}

void RunMainLoop() {
  do {
    ScanDirectory(CurrentPath);
    if (AutoOpen && FileCount == 1) {
      Selection.Name = FileList[0].Name;
      Selection.Kind = FileList[0].Kind;
    } else {
      RunSelector(CurrentPath, Selection, ProgramTitle);
    }
    AutoOpen = false;
    if (Selection.Name.length > 0) ShowSelection();
  } while (Selection.Name.length > 0);
}

int psdisplay_main(int, char**) {
  ResetViewer();
  // A monochrome or Hercules adapter has no four-colour mode: the viewer says so on the text
  // screen it started on and ends, as the game does on such a PC.
  if (!GraphicsAdapterPresent()) {
    RefuseTextOnlyAdapter();
    return 0;
  }
  // Without the far memory for its images the viewer cannot draw: it ends at once.
  if (!StartViewer()) return 0;
  RunMainLoop();
  SetScreenMode(TextMode, KeepPalette);
  GiveBackProgramImages();
  return 0;
}
