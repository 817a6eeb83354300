// The screen unit's text state as its own files share it.
#pragma once

// Ink 3 on paper 0 at (0, 0) in the built-in font, as at load.
void ResetTextState();
