// A program's main(): the machine's options, --help and --version, the start folder, the chosen
// host, the text left on the screen, and the host's exit status.
#include "launch/launcher.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "host/common/version.h"
#ifndef __EMSCRIPTEN__
#include "host/common/window_module.h"
#endif
#include "pc/cp437.h"

namespace host {

namespace {

namespace fs = std::filesystem;

// Carries a program from its command line to an exit status. launch_program parses and checks the
// options, settles the start folder and the data folder behind it, runs the chosen host, then
// prints the text left on the screen and asks whether the program could start. The folders are
// written back into the options before the run, since both the machine and the failure message
// need them.
bool holds_file(const std::string& dir, const char* file) {
  std::error_code ec;
  return fs::is_regular_file(fs::path(dir) / file, ec);
}

std::string current_folder() {
  // With the error code passed in, a failure gives an empty string instead of an exception.
  std::error_code ec;
  return fs::current_path(ec).string();
}

}  // namespace

std::string installed_data_dir(const char* program_name) {
  std::error_code ec;
  // This link is Linux's path to the running executable; where it cannot be read, the empty result
  // means that no installed data is known.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  // The path is worked out as text, and nothing here checks that it exists. If SUITE_DATA_FROM_BIN
  // were "../share", /usr/bin/hoistel would give /usr/share/hoistel.
  return (exe.parent_path() / SUITE_DATA_FROM_BIN / program_name).lexically_normal().string();
}

std::string start_folder(const Options& options) {
  if (!options.machine.dos.start_dir.empty()) return options.machine.dos.start_dir;
  return current_folder();
}

std::string data_folder_behind(const Program& program, const std::string& start_dir) {
  // A start folder with its own copy of the data file needs nothing behind it, and a program
  // without a data file never gets a data folder.
  if (program.data_file == nullptr || holds_file(start_dir, program.data_file)) return {};
  if (std::string data = installed_data_dir(program.name); holds_file(data, program.data_file)) return data;
  return {};
}

std::string help_text(const Program& program) {
  std::string text = std::string("Usage: ") + program.name + " [MACHINE OPTIONS] [PROGRAM OPTIONS]\n" +
                     program.summary + "\n\n" + program.usage + "\n";
  text += "Machine options (taken off before the program sees its arguments):\n" + options_help();
  text += "  --help, -h                    print this help and exit\n";
  text += "  --version                     print the version and exit\n\n";
  const std::string data = installed_data_dir(program.name);
  text += "The program starts in the folder given by --pc-dir, else in the current folder.\n";
  if (program.data_file != nullptr) {
    text += std::string("When that folder lacks ") + program.data_file +
            ", the data folder stands behind it, read-only: a file the\n"
            "program opens for reading that its folder lacks is read from there; its own files are\n"
            "listed, and nothing is ever written into the data folder.\n";
  }
  text += "Its installed data: " + data + "\n";
  text += "Exit status: the program's own; 1 when it could not start, 2 for a refused option;\n"
          "headless runs: 3 when a snapshot or trace.txt could not be written, 124 when --pc-timeout\n"
          "ran out, 125 when the program was left waiting for input.\n";
  return text;
}

namespace {

int launch_program(int argc, char** argv, const Program& program) {
  std::string error;
  std::optional<Options> options = parse_options(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "%s: %s\n", program.name, error.c_str());
    return status_bad_options;
  }
  // Help and version are answered before check_options, so options it would refuse do not stop
  // them; an option that fails to parse still does.
  if (options->help) {
    std::fputs(help_text(program).c_str(), stdout);
    return 0;
  }
  if (options->version) {
    std::printf("%s %s\n", program.name, suite_version());
    return 0;
  }
  if (std::optional<std::string> refused = check_options(*options)) {
    std::fprintf(stderr, "%s: %s\n", program.name, refused->c_str());
    return status_bad_options;
  }
  // The hook is optional, and when it returns false its error text is printed and the run is
  // refused like a bad option.
  if (program.prepare != nullptr && !program.prepare(*options, error)) {
    std::fprintf(stderr, "%s: %s\n", program.name, error.c_str());
    return status_bad_options;
  }
  // The start folder is filled in first because the next line looks in it for the data file.
  options->machine.dos.start_dir = start_folder(*options);
  options->machine.dos.appended_dir = data_folder_behind(program, options->machine.dos.start_dir);
#ifdef __EMSCRIPTEN__
  pc::ProgramResult result =
      options->headless ? headless::run(*options, program.main, program.start_failure) : web::run(*options, program.main);
#else
  pc::ProgramResult result =
      options->headless ? headless::run(*options, program.main, program.start_failure) : window_module::run(program.name, *options, program.main);
#endif
  // What the program left on the text screen stays in the user's terminal.
  std::fputs(pc::cp437_to_utf8(result.text_output, true).c_str(), stdout);
  // Flushed so that the program's screen text comes out ahead of the failure message on stderr.
  std::fflush(stdout);
  // Asked only after the run, when the program has left its state behind. A failure replaces the
  // program's own exit status, even one of 0.
  if (program.start_failure != nullptr) {
    std::string looked_in = options->machine.dos.start_dir;
    // Both folders are named when one stands behind the other, as in "/games and
    // /usr/share/hoistel".
    if (!options->machine.dos.appended_dir.empty()) looked_in += " and " + options->machine.dos.appended_dir;
    if (std::string failure = program.start_failure(looked_in); !failure.empty()) {
      std::fprintf(stderr, "%s: %s\n", program.name, failure.c_str());
      return status_could_not_start;
    }
  }
  return result.exit_status;
}

}  // namespace

int launch(int argc, char** argv, const Program& program) {
  // The work sits in a function of its own so that its early returns, such as help or a refused
  // option, also pass their status to report_end in the browser.
  const int status = launch_program(argc, argv, program);
#ifdef __EMSCRIPTEN__
  web::report_end(status);
#endif
  return status;
}

}  // namespace host
