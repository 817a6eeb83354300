// Whether a drive letter exists: DOS is asked to make it the current drive, and the drive that
// was current is selected again. Selecting a drive touches no disk.
#include "services/dos.h"
#include "viewer/screen/screen.h"

namespace {
constexpr uint8_t UpperCaseMask = 0xDF;  // clears bit 5, the difference between the cases
}

bool DriveExists(char letter) {
  const uint8_t drive = static_cast<uint8_t>((static_cast<uint8_t>(letter) & UpperCaseMask) - 'A');
  const uint8_t before = pc::dos_get_drive();
  pc::dos_select_drive(drive);
  const uint8_t selected = pc::dos_get_drive();
  pc::dos_select_drive(before);
  return selected == drive;
}
