// Parsing of the machine's --pc- options; everything else is the program's.
#include "host/common/options.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace host {

namespace {

bool parse_yes_no(std::string_view value, bool& out) {
  if (value == "yes") {
    out = true;
    return true;
  }
  if (value == "no") {
    out = false;
    return true;
  }
  return false;
}

bool parse_int(std::string_view value, long min, long max, long& out) {
  if (value.empty()) return false;
  std::string s(value);
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (end == nullptr || *end != '\0' || v < min || v > max) return false;
  out = v;
  return true;
}

bool parse_date(std::string_view value, pc::DateTime& out) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  std::string text(value);
  char tail = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) return false;
  if (y < 1980 || y > 2099 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59) return false;
  out = pc::DateTime{y, mo, d, h, mi, s};
  return true;
}

}  // namespace

std::string options_help() {
  return "Machine options (taken off before the program sees its arguments):\n"
         "  --pc-adapter=vga|ega|ega-mono|mcga|cga|hercules|mda   display adapter (default vga)\n"
         "  --pc-mouse=yes|no          a mouse driver is installed (default yes)\n"
         "  --pc-memory=KB             conventional memory in KiB (default 640)\n"
         "  --pc-dir=PATH              directory the program starts in (default: current)\n"
         "  --pc-drive=L:PATH          map drive letter L onto a host directory (repeatable)\n"
         "  --pc-headless              run without a window, on a virtual clock\n"
         "  --pc-script=FILE           input script for the headless host\n"
         "  --pc-out=DIR               where snapshots and trace.txt go (default: current)\n"
         "  --pc-timeout=SECONDS       machine time after which the run stops (status 124)\n"
         "  --pc-date=YYYY-MM-DDTHH:MM:SS  date and time at power-on\n"
         "  --pc-scale=N               window scale (window host)\n"
         "  --pc-screenshots=DIR       where Ctrl+F5 saves screenshots (window host; default: the\n"
         "                             XDG pictures folder, else the current folder)\n"
         "  --pc-snap-scale=N          snapshots as a 4:3 screen shows them, with sharp pixels:\n"
         "                             each pixel N times 5 x 6 (320 x 200) or 5 x 12 (640 x 200)\n"
         "                             (headless host; 1 to 4; default one pixel a pixel)\n"
         "  --pc-fullscreen            start in fullscreen (window host)\n"
         "  --pc-help                  print this and exit\n";
}

std::optional<Options> parse_options(int argc, char** argv, std::string& error) {
  Options options;
  options.program_args.emplace_back(argc > 0 && argv[0] != nullptr ? argv[0] : "program");
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i] == nullptr ? std::string_view{} : std::string_view{argv[i]};
    if (arg.substr(0, 5) != "--pc-") {
      options.program_args.emplace_back(arg);
      continue;
    }
    std::string_view name = arg.substr(5);
    std::string_view value;
    bool has_value = false;
    if (size_t eq = name.find('='); eq != std::string_view::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      has_value = true;
    }
    auto bad = [&](const char* what) {
      error = std::string("bad machine option ") + std::string(arg) + ": " + what;
      return std::nullopt;
    };
    long number = 0;
    if (name == "adapter" && has_value) {
      auto kind = pc::adapter_kind_from_name(value);
      if (!kind) return bad("expected vga, ega, ega-mono, mcga, cga, hercules or mda");
      options.machine.adapter = *kind;
    } else if (name == "mouse" && has_value) {
      if (!parse_yes_no(value, options.machine.mouse)) return bad("expected yes or no");
    } else if (name == "memory" && has_value) {
      if (!parse_int(value, 64, 640, number)) return bad("expected KiB from 64 to 640");
      options.machine.dos.memory_kb = static_cast<uint32_t>(number);
    } else if (name == "dir" && has_value) {
      options.machine.dos.start_dir = std::string(value);
    } else if (name == "drive" && has_value) {
      if (value.size() < 3 || value[1] != ':' || !std::isalpha(static_cast<unsigned char>(value[0]))) {
        return bad("expected L:PATH");
      }
      char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(value[0])));
      options.machine.dos.drives.push_back(pc::DriveMapping{letter, std::string(value.substr(2))});
    } else if (name == "headless" && !has_value) {
      options.headless = true;
    } else if (name == "script" && has_value) {
      options.script_path = std::string(value);
    } else if (name == "out" && has_value) {
      options.out_dir = std::string(value);
    } else if (name == "timeout" && has_value) {
      std::string s(value);
      char* end = nullptr;
      double seconds = std::strtod(s.c_str(), &end);
      if (end == nullptr || *end != '\0' || !(seconds > 0)) return bad("expected a number of seconds");
      options.timeout_s = seconds;
    } else if (name == "date" && has_value) {
      if (!parse_date(value, options.machine.power_on)) return bad("expected YYYY-MM-DDTHH:MM:SS");
      options.date_given = true;
    } else if (name == "scale" && has_value) {
      if (!parse_int(value, 1, 16, number)) return bad("expected 1 to 16");
      options.scale = static_cast<int>(number);
    } else if (name == "snap-scale" && has_value) {
      if (!parse_int(value, 1, 4, number)) return bad("expected 1 to 4");
      options.snap_scale = static_cast<int>(number);
    } else if (name == "screenshots" && has_value) {
      options.screenshot_dir = std::string(value);
    } else if (name == "fullscreen" && !has_value) {
      options.fullscreen = true;
    } else if (name == "help" && !has_value) {
      options.help = true;
    } else {
      return bad("unknown (see --pc-help)");
    }
  }
  if (options.machine.dos.start_dir.empty()) {
    std::error_code ec;
    options.machine.dos.start_dir = std::filesystem::current_path(ec).string();
  }
  return options;
}

}  // namespace host
