// The executable hoistel: hands the command line to the machine, which runs the game on it, and
// tells the host when the game could not start.
#include <string>

#include "game/entry.h"
#include "game/startup_loading.h"
#include "game/graphics/video_setup.h"
#include "game/game_state.h"
#include "launch/launcher.h"

namespace {

// Describes the game to the launcher and hands it the command line. The launcher runs hoistel_main
// on the machine and afterwards calls start_failure, which reads what the game left in its own
// state.
const char* const usage =
    "The game's own options (any case): S  tones and speech start switched off\n"
    "                                   NM the game ignores the mouse\n"
    "Keys: F1 help, F2 message file, F3 sound and voice, F4 mode (Look, Type, Speed test,\n"
    "Messages), F10 credits, Esc quit. Look: + and - change the pace. Type: a letter shows its\n"
    "flag. Speed test and Messages: type the letters of the flags shown; Space goes on. The\n"
    "mouse clicks the entries of the top line.\n"
    "The game reads shapes.qav, alpha.qav, qav.sez and sample.flg from the folder it starts in,\n"
    "or from its data folder behind it, and lists the .flg message files of its own folder on F2:\n"
    "start it in the folder of your own message files.\n";

// An empty result means that the game started, and its exit status then stands. The adapter is
// checked first, so a text adapter is reported without naming any folder.
std::string start_failure(const std::string& looked_in) {
  if (adapter_code == adapter_text) return "the game needs a graphics adapter (see --pc-adapter)";
  if (const char* message = startup_failure_message()) {
    return std::string(message) + " (the game looked in " + looked_in + "; see --help)";
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  // Only shapes.qav decides whether the data folder is put behind the start folder: a folder that
  // holds it but lacks alpha.qav gets nothing behind it.
  const host::Program program{.name = "hoistel",
                              .main = &hoistel_main,
                              .summary = "The letter flags of the International Code of Signals, a game.",
                              .usage = usage,
                              .data_file = "shapes.qav",
                              .start_failure = &start_failure};
  return host::launch(argc, argv, program);
}
