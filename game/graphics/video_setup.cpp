// Video set-up: a colour EGA or VGA gets the 16-colour mode, a CGA or MCGA (and an EGA or VGA on
// a monochrome monitor) the two-colour mode, anything else keeps the text mode it started in.
#include "game/graphics/video_setup.h"

#include "game/game_state.h"
#include "services/bios.h"

namespace {

// Two colours show odd colour numbers white and even ones black: the dark colours and light
// grey come out black, the bright ones and dark grey white.
void set_two_colour_values() {
  color_black = 0;
  color_blue = 8;
  color_green = 8;
  color_cyan = 8;
  color_red = 8;
  color_magenta = 8;
  color_brown = 8;
  color_light_gray = 8;
  color_dark_gray = 7;
  color_light_blue = 7;
  color_light_green = 7;
  color_light_cyan = 7;
  color_light_red = 7;
  color_light_magenta = 7;
  color_yellow = 7;
  color_white = 15;
}

// Each colour its own index of the default 16-colour palette.
void set_palette_values() {
  color_black = 0;
  color_blue = 1;
  color_green = 2;
  color_cyan = 3;
  color_red = 4;
  color_magenta = 5;
  color_brown = 6;
  color_light_gray = 7;
  color_dark_gray = 8;
  color_light_blue = 9;
  color_light_green = 10;
  color_light_cyan = 11;
  color_light_red = 12;
  color_light_magenta = 13;
  color_yellow = 14;
  color_white = 15;
}

}  // namespace

uint8_t setup_video() {
  const pc::VideoConfig config = pc::query_video_config();
  saved_video_mode = config.mode;
  set_two_colour_values();

  switch (config.adapter) {
    case pc::AdapterClass::cga:
    case pc::AdapterClass::mcga:
      pc::bios_set_video_mode(video_mode_two_colour);
      return adapter_cga;
    case pc::AdapterClass::ega:
    case pc::AdapterClass::vga:
      if (config.monitor == pc::MonitorClass::mono) {
        color_light_gray = 7;
        color_dark_gray = 8;
        pc::bios_set_video_mode(video_mode_two_colour);
      } else {
        set_palette_values();
        pc::bios_set_video_mode(video_mode_sixteen);
      }
      return adapter_ega;
    default:
      pc::bios_set_video_mode(saved_video_mode);
      return adapter_text;
  }
}
