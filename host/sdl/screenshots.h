// Screenshots of the window host: Ctrl+F5 (a key no program of ours uses) saves the screen as it
// is now twice, raw (the display's own resolution and palette) and as a 4:3 screen shows it with
// sharp pixels, into the screenshots folder, and says where on the terminal.
#pragma once
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "pc/machine.h"

namespace host::sdl {

// Whether the key event is Ctrl+F5 (Ctrl with neither Alt nor Shift).
bool is_screenshot_key(const SDL_KeyboardEvent& event);

// The screenshots folder: `given` (--pc-screenshots) when not empty, else the XDG pictures
// folder ($XDG_PICTURES_DIR, or XDG_PICTURES_DIR in $XDG_CONFIG_HOME/user-dirs.dirs, by
// default ~/.config) when it exists, else the current folder.
std::filesystem::path screenshot_folder(const std::string& given);

class Screenshots {
 public:
  // `program` names the files: PROGRAM-YYYYMMDD-HHMMSS.png and PROGRAM-YYYYMMDD-HHMMSS-4x3.png.
  Screenshots(std::string folder_option, std::string program, std::FILE* terminal = stdout);
  // Saves the machine's screen; returns false (after saying so) when a file cannot be written.
  bool save(pc::Machine& machine);

 private:
  std::string folder_option_;
  std::string program_;
  std::FILE* terminal_;
};

}  // namespace host::sdl
