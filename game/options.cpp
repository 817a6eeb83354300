// Command-line options, compared whole and without regard to case.
#include "game/options.h"

#include "game/game_state.h"

namespace {

void upper_case_in_place(char* s) {
  for (; *s != 0; ++s) {
    if (*s >= 'a' && *s <= 'z') *s = static_cast<char>(*s - ('a' - 'A'));
  }
}

bool same_text(const char* a, const char* b) {
  for (; *a != 0 && *a == *b; ++a, ++b) {
  }
  // The loop stops at the first difference or at the end of a, so the strings are equal only when
  // both stand at their NUL: "N" against "NM" compares 0 with 'M' and fails.
  return *a == *b;
}

}  // namespace

void apply_options(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    char* arg = argv[i];
    if (arg == nullptr) continue;
    upper_case_in_place(arg);
    if (same_text(arg, "S")) {
      sound_on = 0;
      voice_on = 0;
    } else if (same_text(arg, "NM")) {
      no_mouse = 1;
    }
  }
}
