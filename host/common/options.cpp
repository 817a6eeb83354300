// Parsing of the machine's --pc- options from one table, and the checks of the folders they name.
#include "host/common/options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "host/common/decimal.h"
#include "host/headless/script_file.h"
#include "pc/kernel/directory.h"

namespace host {

namespace {

namespace fs = std::filesystem;

// The timeout option hands its limits straight to decimal_in_range, which only takes a range
// within these two bounds, so widening the timeout past them stops the build here.
static_assert(min_timeout_s >= least_decimal_min && max_timeout_s <= most_decimal_max);
constexpr long min_memory_kb = 64;
constexpr long max_memory_kb = 640;
constexpr long min_scale = min_pc_scale;
// The help and the refusal name the range.
static_assert(min_pc_scale == 2);
constexpr long max_scale = 16;
constexpr long min_snap_scale = 1;
constexpr long max_snap_scale = 4;
// These two years are also spelled out in the help line and the refusal of the date option, so a
// change here has to be made there as well.
constexpr int first_dos_year = 1980;
constexpr int last_dos_year = 2099;

// A whole decimal number from min to max, nothing else around it.
bool parse_int(std::string_view value, long min, long max, long& out) {
  // Parses into a local so that `out` keeps its old value on every refusal.
  long v = 0;
  const char* end = value.data() + value.size();
  auto [ptr, ec] = std::from_chars(value.data(), end, v);
  // Three separate refusals: no number or one too large for a long (ec), text left over as in
  // "64k" (ptr short of end), and a value out of range. from_chars skips no blanks and takes no
  // plus sign, so " 64" and "+64" fail too.
  if (ec != std::errc{} || ptr != end || v < min || v > max) return false;
  out = v;
  return true;
}

// Century years count only when divisible by 400: 2000 is a leap year, 2100 is not.
bool leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// `month` must be 1 to 12, because it indexes the table directly; parse_date checks it before
// calling.
int days_in_month(int year, int month) {
  static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && leap_year(year) ? 29 : days[month - 1];
}

// YYYY-MM-DDTHH:MM:SS, every field its width in digits, a date that exists in the years DOS keeps.
bool parse_date(std::string_view value, pc::DateTime& out) {
  // A 'd' stands for one digit; every other character, the capital T included, must appear as it
  // is.
  static constexpr std::string_view shape = "dddd-dd-ddTdd:dd:dd";
  // Equal lengths let the loop below index both texts with one counter.
  if (value.size() != shape.size()) return false;
  for (size_t i = 0; i < shape.size(); ++i) {
    const bool digit = std::isdigit(static_cast<unsigned char>(value[i])) != 0;
    if (shape[i] == 'd' ? !digit : value[i] != shape[i]) return false;
  }
  // Needs no check of its own, since the loop above has proved that these positions hold digits.
  // In "1992-02-29T08:30:00", field(5, 2) reads "02" and gives 2.
  auto field = [&](size_t at, size_t width) {
    int v = 0;
    for (size_t i = at; i < at + width; ++i) v = v * 10 + (value[i] - '0');
    return v;
  };
  pc::DateTime t{field(0, 4), field(5, 2), field(8, 2), field(11, 2), field(14, 2), field(17, 2)};
  // The month has to be checked before the next line, which uses it to look up the length of the
  // month.
  if (t.year < first_dos_year || t.year > last_dos_year || t.month < 1 || t.month > 12) return false;
  if (t.day < 1 || t.day > days_in_month(t.year, t.month)) return false;
  // Only upper limits are needed, as two digits cannot give a negative number. A leap second,
  // written as 60, is refused.
  if (t.hour > 23 || t.minute > 59 || t.second > 59) return false;
  out = t;
  return true;
}

// A machine option: its name after --pc-, the name of its value (none for a switch), its line of
// help, and what it does with its value. `apply` returns nullptr, or what the value should be.
struct OptionSpec {
  std::string_view name;
  // Empty marks a switch: parse_options then refuses any '=', and option_text prints the bare
  // name.
  std::string_view value_name;
  std::string_view help;
  // Called only after parse_options has checked whether a value belongs here. A returned text is
  // appended to "bad machine option ...: ", so it reads as the end of that sentence.
  const char* (*apply)(std::string_view value, Options& options);
};

// The order of the entries is the order of the help. A help text that runs over several lines
// carries its own 32 blanks after each line break, to match the column options_help pads to.
const OptionSpec option_table[] = {
    {"adapter", "vga|ega|ega-mono|mcga|cga|hercules|mda", "display adapter (default vga)",
     [](std::string_view value, Options& o) -> const char* {
       auto kind = pc::adapter_kind_from_name(value);
       if (!kind) return "expected vga, ega, ega-mono, mcga, cga, hercules or mda";
       o.machine.adapter = *kind;
       return nullptr;
     }},
    {"mouse", "yes|no", "a mouse driver is installed (default yes)",
     [](std::string_view value, Options& o) -> const char* {
       if (value != "yes" && value != "no") return "expected yes or no";
       o.machine.mouse = value == "yes";
       return nullptr;
     }},
    {"memory", "KB", "conventional memory in KiB, 64 to 640 (default 640)",
     [](std::string_view value, Options& o) -> const char* {
       long kb = 0;
       if (!parse_int(value, min_memory_kb, max_memory_kb, kb)) return "expected KiB from 64 to 640";
       o.machine.dos.memory_kb = static_cast<uint32_t>(kb);
       return nullptr;
     }},
    {"dir", "PATH", "folder the program starts in (default: see below)",
     [](std::string_view value, Options& o) -> const char* {
       // Only stored here; check_options later looks at whether the folder exists and lies on a
       // drive.
       o.machine.dos.start_dir = std::string(value);
       return nullptr;
     }},
    {"drive", "L:PATH", "map drive letter L onto a host folder (repeatable;\n"
     "                                C: is the host's root unless mapped)",
     [](std::string_view value, Options& o) -> const char* {
       // Three characters are the least that hold a letter, a colon and some path, so "D:" alone
       // is refused. Colons further on belong to the path.
       if (value.size() < 3 || value[1] != ':' || !std::isalpha(static_cast<unsigned char>(value[0]))) {
         return "expected L:PATH";
       }
       // Letters are kept in upper case, so "d:/a" followed by "D:/b" is caught below as the same
       // drive given twice.
       const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(value[0])));
       for (const pc::DriveMapping& earlier : o.machine.dos.drives) {
         if (earlier.letter == letter) return "that drive letter is mapped already";
       }
       o.machine.dos.drives.push_back(pc::DriveMapping{letter, std::string(value.substr(2))});
       return nullptr;
     }},
    {"headless", "", "run without a window or sound, on a virtual clock",
     [](std::string_view, Options& o) -> const char* {
       o.headless = true;
       return nullptr;
     }},
    {"script", "FILE", "input script: on the virtual clock headless, else played\n"
     "                                in the window against the real clock",
     [](std::string_view value, Options& o) -> const char* {
       o.script_path = std::string(value);
       return nullptr;
     }},
    {"out", "DIR", "where snapshots and trace.txt go (default: the current folder)",
     [](std::string_view value, Options& o) -> const char* {
       o.out_dir = std::string(value);
       return nullptr;
     }},
    {"timeout", "SECONDS", "machine seconds (0.001 to 1000000) after which the\n"
     "                                run stops with a snapshot timeout (status 124)",
     [](std::string_view value, Options& o) -> const char* {
       const std::optional<double> seconds = decimal_in_range(value, min_timeout_s, max_timeout_s);
       if (!seconds) return "expected seconds from 0.001 to 1000000";
       o.timeout_s = *seconds;
       return nullptr;
     }},
    {"date", "YYYY-MM-DDTHH:MM:SS", "date and time at power-on, 1980 to 2099",
     [](std::string_view value, Options& o) -> const char* {
       // parse_date writes power_on only when the whole date is good, and date_given records that
       // the value came from the command line.
       if (!parse_date(value, o.machine.power_on)) return "expected YYYY-MM-DDTHH:MM:SS, a date that exists, 1980 to 2099";
       o.date_given = true;
       return nullptr;
     }},
    {"scale", "N", "window scale, 2 to 16 (window host)",
     [](std::string_view value, Options& o) -> const char* {
       long scale = 0;
       if (!parse_int(value, min_scale, max_scale, scale)) return "expected 2 to 16 (below 2 text blurs; the smallest is 2)";
       o.scale = static_cast<int>(scale);
       return nullptr;
     }},
    {"screenshots", "DIR", "where Ctrl+F5 saves screenshots (window host; default: the\n"
     "                                XDG pictures folder, else the current folder)",
     [](std::string_view value, Options& o) -> const char* {
       o.screenshot_dir = std::string(value);
       return nullptr;
     }},
    {"snap-scale", "N", "snapshots as a 4:3 screen shows them, sharp: each pixel N\n"
     "                                times 5 x 6 (320 x 200) or 5 x 12 (640 x 200); 1 to 4\n"
     "                                (headless host; default one pixel a pixel)",
     [](std::string_view value, Options& o) -> const char* {
       long times = 0;
       if (!parse_int(value, min_snap_scale, max_snap_scale, times)) return "expected 1 to 4";
       o.snap_scale = static_cast<int>(times);
       return nullptr;
     }},
    {"fullscreen", "", "start in fullscreen (window host; Alt+Enter toggles)",
     [](std::string_view, Options& o) -> const char* {
       o.fullscreen = true;
       return nullptr;
     }},
    {"help", "", "print this help and exit (as --help)",
     [](std::string_view, Options& o) -> const char* {
       o.help = true;
       return nullptr;
     }},
};

// The result points into the static table and stays valid for the whole run; nullptr means no
// entry has exactly this name, as abbreviations and other letter cases do not match.
const OptionSpec* find_option(std::string_view name) {
  for (const OptionSpec& entry : option_table) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

std::string option_text(const OptionSpec& entry) {
  std::string text = "--pc-" + std::string(entry.name);
  if (!entry.value_name.empty()) text += "=" + std::string(entry.value_name);
  return text;
}


// Whether `dir` lies in `root` or below it, both made absolute and free of links and dots.
bool folder_inside(const fs::path& dir, const fs::path& root) {
  std::error_code ec;
  const fs::path d = fs::weakly_canonical(dir, ec);
  const fs::path r = fs::weakly_canonical(root, ec);
  auto di = d.begin();
  // Compares whole path parts, not characters, so /data/games2 is not taken to lie in /data/games.
  // Running out of parts in `dir` first means that it stands above `root`.
  for (auto ri = r.begin(); ri != r.end(); ++ri, ++di) {
    if (ri->empty()) continue;  // the empty last part of a root written with a trailing slash
    if (di == d.end() || *di != *ri) return false;
  }
  return true;
}

// Whether a drive holds the folder: C: is the host's root unless a mapping names it.
bool on_some_drive(const std::string& dir, const std::vector<pc::DriveMapping>& drives) {
  bool c_mapped = false;
  for (const pc::DriveMapping& drive : drives) {
    if (std::toupper(static_cast<unsigned char>(drive.letter)) == 'C') c_mapped = true;
    if (folder_inside(dir, drive.host_path)) return true;
  }
  // With no mapping for C:, that drive is the host's root and holds every folder. With only
  // C:/games mapped, a start folder of /tmp is on no drive.
  return !c_mapped;
}

}  // namespace

std::string options_help() {
  std::string text;
  for (const OptionSpec& entry : option_table) {
    std::string line = "  " + option_text(entry);
    // Pads to column 32, or by two blanks when the option is longer. "  --pc-mouse=yes|no" has 19
    // characters and grows to 32, while the adapter line has 53 and grows to 55.
    line.resize(std::max<size_t>(line.size() + 2, 32), ' ');
    text += line + std::string(entry.help) + "\n";
  }
  return text;
}

// Splits the command line into machine options and the program's own arguments, stopping at the
// first bad option with `error` set. It looks at no folder; that is left to check_options. An
// option given twice keeps its last value, except that drives add up.
std::optional<Options> parse_options(int argc, char** argv, std::string& error) {
  Options options;
  // The program's arguments start with a name even when argv is empty, so its own first argument
  // is at index 1.
  options.program_args.emplace_back(argc > 0 && argv[0] != nullptr ? argv[0] : "program");
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i] == nullptr ? std::string_view{} : std::string_view{argv[i]};
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on after a request for help, so a bad machine option later on the line is
      // still refused.
      options.help = true;
      continue;
    }
    if (arg == "--version") {
      options.version = true;
      continue;
    }
    // Anything without the prefix goes to the program unchanged and in order. A value must
    // therefore be joined with '=': in "--pc-scale 3" the option is refused for lack of a value.
    if (arg.substr(0, 5) != "--pc-") {
      options.program_args.emplace_back(arg);
      continue;
    }
    std::string_view name = arg.substr(5);
    std::string_view value;
    bool has_value = false;
    // Splits at the first '=' only, so "--pc-dir=/a=b" gives the name "dir" and the value "/a=b".
    if (size_t eq = name.find('='); eq != std::string_view::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      has_value = true;
    }
    const OptionSpec* entry = find_option(name);
    if (entry == nullptr) {
      error = "unknown machine option --pc-" + std::string(name) + " (see --help)";
      return std::nullopt;
    }
    const bool takes_value = !entry->value_name.empty();
    // Covers both "--pc-dir" and "--pc-dir=", since neither leaves any text as the value.
    if (takes_value && value.empty()) {
      error = "machine option --pc-" + std::string(name) + " needs a value: " + option_text(*entry);
      return std::nullopt;
    }
    // Tests has_value and not the text, so that "--pc-headless=" is refused although its value is
    // empty.
    if (!takes_value && has_value) {
      error = "machine option --pc-" + std::string(name) + " takes no value";
      return std::nullopt;
    }
    if (const char* expected = entry->apply(value, options)) {
      error = "bad machine option " + std::string(arg) + ": " + expected;
      return std::nullopt;
    }
  }
  return options;
}

// Gives the first problem found with the folders and files named, or nothing when all will do.
// Unlike parsing it touches the disk, and in a headless run it may create the output folder.
std::optional<std::string> check_options(const Options& options) {
  std::error_code ec;
  const std::string& start_dir = options.machine.dos.start_dir;
  // The error_code form does not throw: a folder that cannot be looked at counts as missing and
  // gets the same message.
  if (!start_dir.empty() && !fs::is_directory(start_dir, ec)) {
    return "bad machine option --pc-dir=" + start_dir + ": no such folder (or not a folder)";
  }
  for (const pc::DriveMapping& drive : options.machine.dos.drives) {
    if (!fs::is_directory(drive.host_path, ec)) {
      return std::string("bad machine option --pc-drive=") + drive.letter + ":" + drive.host_path +
             ": no such folder (or not a folder)";
    }
  }
  if (!start_dir.empty() && !on_some_drive(start_dir, options.machine.dos.drives)) {
    return "bad machine option --pc-dir=" + start_dir + ": on no drive (C: is mapped elsewhere; map one with --pc-drive)";
  }
  if (options.headless) {
    // The result is ignored because the test below decides: it passes for a folder just made or
    // already there, and fails when a plain file has the name. A folder made here stays even if
    // the script is then refused.
    fs::create_directories(options.out_dir, ec);
    // The machine's own rule for folders: one without write bits is read-only, even for root.
    if (!fs::is_directory(options.out_dir, ec) || pc::nobody_may_write(options.out_dir)) {
      return "bad machine option --pc-out=" + options.out_dir + ": not a folder that can be written";
    }
    // Looked at without being opened, so a FIFO or a device given as the script never blocks.
    if (!options.script_path.empty()) {
      if (std::optional<std::string> problem = headless::script_file_problem(options.script_path)) {
        return "bad machine option --pc-script=" + options.script_path + ": " + *problem;
      }
    }
  }
  return std::nullopt;
}

}  // namespace host
