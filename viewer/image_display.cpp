// The image display: its screen, the nine slots of a page, and paging with the keys.
#include "viewer/image_display.h"

#include "viewer/far_blocks.h"
#include "viewer/program_images.h"
#include "viewer/ps_reading.h"
#include "viewer/screen/input.h"
#include "viewer/screen/screen.h"
#include "viewer/tone.h"

// ShowImages draws the frame, then alternates DrawImagePage and HandleImageKey until LastKey is
// KeyEsc, and closes both libraries, which the frame drawing has opened through OpenSelected.
// PageStart and ImageTotal are the shared state: the key handler moves PageStart, and DrawSlot
// works out each picture number from it. Each slot reads a name and a picture into the libraries'
// buffers and expands the picture into the one PagePicture record, so a slot must be finished
// before the next is begun.
int16_t PageStart = 1;

namespace {

constexpr int16_t SlotCount = 9;
constexpr int16_t SlotColumns = 3;
constexpr int16_t FirstSlotX = 44;
constexpr int16_t FirstSlotY = 21;
constexpr int16_t SlotStepX = 92;
constexpr int16_t SlotStepY = 63;
constexpr int16_t NameBarHeight = 8;
constexpr uint8_t NameWidth = 11;
constexpr int32_t RowStep = 3;

constexpr uint8_t Black = 0;
constexpr uint8_t Red = 2;
constexpr uint8_t White = 3;
constexpr uint8_t KeepColor = 255;

int16_t At(int value) { return static_cast<int16_t>(value); }

// A name is drawn on its bar only: a 00h byte inside it (a line break to the text writer) is
// shown as a space.
Text NameForBar(const Text& name) {
  // The text's background colour paints the bar, so the padding is what carries the bar on past a
  // short name.
  Text shown = PadText(name, ' ', NameWidth);
  for (uint8_t i = 0; i < shown.length; ++i) {
    if (shown.chars[i] == '\0') shown.chars[i] = ' ';
  }
  return shown;
}

// Slot 5, for example, is column 2 of row 1, so its picture begins at x = 44 + 2 * 92 = 228 and y
// = 21 + 63 = 84.
void DrawSlot(int16_t slot) {
  const int16_t x = At(FirstSlotX + SlotStepX * (slot % SlotColumns));
  const int16_t y = At(FirstSlotY + SlotStepY * (slot / SlotColumns));
  const int32_t n = PageStart + slot;
  // The black box wipes out whatever an earlier page left in a slot that now lies past the last
  // picture.
  if (n > ImageTotal) {
    DrawBox(x, At(y - NameBarHeight), At(x + 98), At(y + 54), Black, true);
    return;
  }
  DrawPanel(x, At(y - NameBarHeight), At(x + 89), At(y + 53), White, White);
  ReadRecord(NamesLibrary, static_cast<uint16_t>(n));
  const Text name = TrimName(NamesLibrary.ImageData);
  ReadRecord(ImageLibrary, static_cast<uint16_t>(n));
  if (HasBlock(ImageLibrary.ImageData)) ExpandBits(ImageLibrary.ImageData, ImagePixels(PagePicture), PsImageBytes);
  WriteTextAt(x, At(y - NameBarHeight), NameForBar(name));
  DrawImage(x, y, PagePicture, OpInvert);
}

void DrawScreenFrame(const SelectedFile& selection) {
  ClearGraphicsScreen();
  DrawPanel(4, 0, 33, 135, Red, White);
  SetTextColors(Red, White);
  WriteVertical(TextFrom("Cobaltan's"), 8, 3);
  WriteVertical(TextFrom("PS Image Display"), 20, 3);
  DrawPanel(43, 0, 319, 11, Red, Red);
  SetTextColors(Black, Red);
  Text heading = TextOfName(selection.Name);
  AppendText(heading, TextFrom(": "));
  WriteTextAt(44, 1, heading);
  // This has to come before the count is written, because it sets ImageTotal. It works from the
  // global Selection, not from the parameter, so both must name the same file.
  OpenSelected();
  Text count = TextFrom(" ");
  AppendText(count, NumberText(static_cast<int16_t>(ImageTotal)));
  AppendText(count, TextFrom(" images"));
  WriteText(count);
  DrawPanel(2, 138, 38, 199, Red, Red);
  WriteTextAt(4, 139, TextFrom("KEYS"));
  SetTextColors(White, KeepColor);
  // Character codes of the PC font for the up, down, left and right arrows, with the zero that
  // ends the string.
  const char arrows[] = {24, 25, 27, 26, 0};
  WriteTextAt(4, 148, TextFrom(arrows));
  WriteTextAt(4, 156, TextFrom("Home"));
  WriteTextAt(8, 164, TextFrom("End"));
  WriteTextAt(4, 172, TextFrom("PgUp"));
  WriteTextAt(4, 180, TextFrom("PgDn"));
  WriteTextAt(8, 189, TextFrom("ESC"));
}

}  // namespace

void WriteVertical(const Text& text, int16_t x, int16_t y) {
  for (uint8_t i = 0; i < text.length; ++i) {
    Text one;
    AppendChar(one, text.chars[i]);
    WriteTextAt(x, At(y + NameBarHeight * i), one);
  }
}

void DrawImagePage() {
  for (int16_t slot = 0; slot < SlotCount; ++slot) DrawSlot(slot);
}

bool HandleImageKey() {
  const int16_t old_start = PageStart;
  GetKey();
  // Nine pictures or fewer fit on one page, so PageStart stays put and every key but Esc beeps.
  if (ImageTotal > SlotCount) {
    // Worked out in 32 bits, then pulled back into 1..ImageTotal.
    int32_t start = PageStart;
    switch (LastKey) {
      case KeyPgUp: start -= SlotCount; break;
      case KeyPgDn: start += SlotCount; break;
      case KeyUp: start -= RowStep; break;
      case KeyDown: start += RowStep; break;
      case KeyLeft: start -= 1; break;
      case KeyRight: start += 1; break;
      case KeyHome: start = 1; break;
      default: break;
    }
    if (start < 1) start = 1;
    if (LastKey == KeyEnd || start > ImageTotal) {
      // The last full page: with 20 pictures End gives 12, showing 12 to 20. PgDn from 10 gives
      // 19, which is still within range, so that page shows two pictures and seven blanked slots.
      start = static_cast<int32_t>(ImageTotal) - (SlotCount - 1);
      if (start < 1) start = 1;
    }
    PageStart = static_cast<int16_t>(start);
  }
  if (LastKey == KeyEsc) return false;
  if (PageStart == old_start) {
    Beep();
    return false;
  }
  return true;
}

void ShowImages(const SelectedFile& selection) {
  DrawScreenFrame(selection);
  // Set after the frame, which leaves other colours behind; DrawSlot relies on these and sets none
  // itself.
  SetTextColors(White, Red);  // the name bars
  PageStart = 1;
  bool draw = true;
  do {
    if (draw) DrawImagePage();
    draw = HandleImageKey();
  } while (LastKey != KeyEsc);
  CloseLibrary(NamesLibrary);
  CloseLibrary(ImageLibrary);
}

void ResetImageDisplay() { PageStart = 1; }
