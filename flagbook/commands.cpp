// Parsing flagbook's command line and running its three commands.
#include "flagbook/commands.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "flagbook/chart.h"
#include "flagbook/flag_pictures.h"
#include "flagbook/hoist.h"
#include "flagbook/message_check.h"
#include "flagbook/output_file.h"
#include "game/modes/flag_alphabet.h"
#include "host/common/version.h"

namespace flagbook {

namespace {

namespace fs = std::filesystem;

// Turns the command line into settings, runs one command and returns the exit status.
// flagbook_main sorts the arguments into options and words, and the first word picks run_chart,
// run_hoist or run_check. The two drawing commands check their words and the output name first,
// then load the flags, set the page size and hand a drawing function to write_out. Messages about
// failures go to stderr, while the help, the version and the check reports go to stdout.
std::string usage_text() {
  return "Usage: flagbook [OPTIONS] chart OUT.pdf|OUT.svg|OUT.png\n"
         "       flagbook [OPTIONS] hoist TEXT OUT.png|OUT.svg|OUT.pdf\n"
         "       flagbook check FILE.flg...\n"
         "The letter flags for learners, drawn from the game's own data.\n\n"
         "  chart   the 26 flags with their letters, code words and meanings, on one page\n"
         "  hoist   the letters of TEXT as a hoist of flags, top to bottom; a space leaves a gap\n"
         "          and a character without a flag is named in words\n"
         "  check   each message of a message file as the Messages mode shows it, and each line\n"
         "          the game would reject, cut or misread, by its line number\n\n"
         "Options:\n"
         "  --paper=a4|letter  the chart's paper (default a4)\n"
         "  --mono             the flags as the game's two-colour screen shows them, for\n"
         "                     printing in black and white\n"
         "  --data=DIR         the game's data folder, which holds shapes.qav (default:\n"
         "                     " + game_data_folder().string() + ")\n"
         "  --force            replace OUT if it exists; without it, an existing OUT is never\n"
         "                     replaced and the command fails\n"
         "  --help, -h         print this and exit\n"
         "  --version          print the version and exit\n\n"
         "The output's kind follows its extension. It is written whole or not at all, and never\n"
         "through a link.\n"
         "Exit status: 0 done; 1 check found a problem, or a file could not be read or written;\n"
         "2 the command line was refused.\n";
}

// The initial values are the defaults that apply when an option is absent. `words` holds what is
// not an option, in order, with the command itself at index 0, so a command's own arguments start
// at index 1.
struct Settings {
  Paper paper = a4_paper;
  ScreenColours colours = ScreenColours::sixteen;
  fs::path data_dir = game_data_folder();
  bool force = false;
  std::vector<std::string> words;
};

// Returns the status as well as printing, so that a caller can refuse and leave in one statement.
int refuse(const std::string& why) {
  std::fprintf(stderr, "flagbook: %s (see flagbook --help)\n", why.c_str());
  return status_bad_command;
}

// The 26 flags from the data folder's shapes.qav; nothing (with a message) when it cannot be read.
std::optional<std::vector<std::optional<FlagPicture>>> load_flags(const Settings& settings) {
  std::string error;
  // `error` is filled in by read_shapes_file and is printed only when no data came back.
  const std::optional<std::vector<uint8_t>> shapes = read_shapes_file(settings.data_dir / "shapes.qav", error);
  if (!shapes) {
    std::fprintf(stderr, "flagbook: %s\n", error.c_str());
    return std::nullopt;
  }
  std::vector<std::optional<FlagPicture>> flags;
  for (int n = 0; n < letter_count; ++n) {
    // An empty entry is pushed for a damaged flag too, because the drawing code finds a flag by
    // its letter index; leaving one out would shift each later letter by one.
    flags.push_back(letter_flag(*shapes, n, settings.colours));
    if (!flags.back()) {
      std::fprintf(stderr, "flagbook: the flag of %c in %s is damaged; its place stays empty\n", 'A' + n,
                   (settings.data_dir / "shapes.qav").c_str());
    }
  }
  return flags;
}

// Builds the request except for its page size, which the caller sets afterwards. `status` is
// written only on a refusal, so the caller reads it only when nothing is returned.
std::optional<OutputRequest> output_request(const Settings& settings, const std::string& name, int& status) {
  const std::optional<OutputKind> kind = output_kind(name);
  if (!kind) {
    status = refuse("the output " + name + " must end in .pdf, .svg or .png");
    return std::nullopt;
  }
  OutputRequest request;
  request.path = name;
  request.kind = *kind;
  request.replace = settings.force;
  return request;
}

// Maps the outcome of the writing to an exit status. A failure here is status_problem rather than
// status_bad_command, since the command line itself was accepted.
int write_out(const OutputRequest& request, const std::function<void(cairo_t*)>& draw) {
  std::string error;
  if (!write_drawing(request, draw, error)) {
    std::fprintf(stderr, "flagbook: %s\n", error.c_str());
    return status_problem;
  }
  return status_done;
}

int run_chart(const Settings& settings) {
  // Two words: the command and the output file.
  if (settings.words.size() != 2) return refuse("chart takes one output file");
  int status = status_done;
  // The output name is checked before the shapes are read, so a wrong extension is reported as a
  // refused command even when the data folder is missing too.
  std::optional<OutputRequest> request = output_request(settings, settings.words[1], status);
  if (!request) return status;
  const auto flags = load_flags(settings);
  if (!flags) return status_problem;
  request->width_pt = settings.paper.width_pt;
  request->height_pt = settings.paper.height_pt;
  // The function holds references to `settings` and `flags`, locals of this call or its caller, so
  // it must not be kept and run after run_chart returns.
  return write_out(*request, [&](cairo_t* cr) { draw_chart(cr, settings.paper, *flags); });
}

int run_hoist(const Settings& settings) {
  if (settings.words.size() != 3) return refuse("hoist takes a text and an output file");
  int status = status_done;
  std::optional<OutputRequest> request = output_request(settings, settings.words[2], status);
  if (!request) return status;
  // The limits below count places, not bytes: a two-byte character such as "é" makes one place. An
  // empty text gives no places and is refused, while a single space counts as one and is accepted.
  const std::vector<HoistPlace> places = hoist_places(settings.words[1]);
  if (places.empty()) return refuse("hoist needs a text of at least one character");
  if (places.size() > max_hoist_places) {
    return refuse("a hoist holds at most " + std::to_string(max_hoist_places) + " characters");
  }
  const auto flags = load_flags(settings);
  if (!flags) return status_problem;
  request->width_pt = hoist_width_pt();
  // The page grows with the hoist, so its height has to come from the same places that are drawn
  // below.
  request->height_pt = hoist_height_pt(places);
  return write_out(*request, [&](cairo_t* cr) { draw_hoist(cr, places, *flags); });
}

int run_check(const Settings& settings) {
  if (settings.words.size() < 2) return refuse("check takes one or more message files");
  // A problem in one file sets the status for the whole run, and a later file without problems
  // does not reset it. The loop still goes on, so each file named gets its report.
  int status = status_done;
  for (size_t i = 1; i < settings.words.size(); ++i) {
    const MessageCheck check = check_message_file(settings.words[i]);
    std::fputs(check_report(settings.words[i], check).c_str(), stdout);
    if (!check.problems.empty()) status = status_problem;
  }
  return status;
}

}  // namespace

int flagbook_main(int argc, char** argv) {
  Settings settings;
  // Set by "--"; each argument after it is a word, even one that starts with a dash, such as a
  // hoist text "-A".
  bool options_over = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // A lone "-" or an empty argument is shorter than two characters and counts as a word, not as
    // an option. Options and words may be mixed in any order.
    if (options_over || arg.size() < 2 || arg[0] != '-') {
      settings.words.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      options_over = true;
    } else if (arg == "--help" || arg == "-h") {
      std::fputs(usage_text().c_str(), stdout);
      return status_done;
    } else if (arg == "--version") {
      std::printf("flagbook %s\n", host::suite_version());
      return status_done;
    } else if (arg == "--mono") {
      settings.colours = ScreenColours::two;
    } else if (arg == "--force") {
      settings.force = true;
    } else if (arg.starts_with("--paper=")) {
      // The prefix "--paper=" is 8 characters long, so the name starts at index 8. When the option
      // is repeated, the last one holds.
      const std::optional<Paper> paper = paper_named(arg.substr(8));
      if (!paper) return refuse("--paper takes a4 or letter, not " + std::string(arg.substr(8)));
      settings.paper = *paper;
    } else if (arg.starts_with("--data=") && arg.size() > 7) {
      settings.data_dir = std::string(arg.substr(7));
    } else {
      return refuse("unknown option " + std::string(arg));
    }
  }
  if (settings.words.empty()) return refuse("name a command: chart, hoist or check");
  const std::string& command = settings.words[0];
  if (command == "chart") return run_chart(settings);
  if (command == "hoist") return run_hoist(settings);
  if (command == "check") return run_check(settings);
  return refuse("unknown command " + command);
}

}  // namespace flagbook
