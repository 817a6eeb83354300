// Running a program on the headless host: read the script, run, write the trace.
#include <cstdio>
#include <filesystem>

#include "host/common/launcher.h"
#include "host/headless/headless_host.h"

namespace host::headless {

pc::ProgramResult run(const Options& options, pc::ProgramMain program_main) {
  std::string script_text;
  if (!options.script_path.empty()) {
    std::FILE* in = std::fopen(options.script_path.c_str(), "rb");
    if (!in) {
      std::fprintf(stderr, "cannot read script %s\n", options.script_path.c_str());
      return pc::ProgramResult{status_bad_options, {}};
    }
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, in)) > 0;) script_text.append(buf, n);
    std::fclose(in);
  }
  std::string error;
  std::optional<std::vector<Command>> script = parse_script(script_text, error);
  if (!script) {
    std::fprintf(stderr, "%s: %s\n", options.script_path.c_str(), error.c_str());
    return pc::ProgramResult{status_bad_options, {}};
  }
  std::error_code ec;
  std::filesystem::create_directories(options.out_dir, ec);

  HeadlessHost host(std::move(*script), options.out_dir, timeout_us(options));
  pc::Machine machine(options.machine, host);
  host.attach(machine);
  host.set_snap_scale(options.snap_scale);
  ProgramArgs args(options.program_args);
  pc::ProgramResult result;
  try {
    result = pc::run_program(machine, program_main, args.argc(), args.argv());
  } catch (const HeadlessHost::Timeout&) {
    result.exit_status = status_timeout;
    result.text_output = pc::text_screen_output(machine.adapter());
  } catch (const HeadlessHost::WaitingForInput&) {
    std::fprintf(stderr, "headless: the program was left waiting for input at %llu ms of machine time "
                 "(snapshot idle.png in %s)\n",
                 static_cast<unsigned long long>(host.now_us() / 1000), options.out_dir.c_str());
    result.exit_status = status_waiting_for_input;
    result.text_output = pc::text_screen_output(machine.adapter());
  }
  host.finish(result.exit_status);
  for (const std::string& e : host.errors()) std::fprintf(stderr, "headless: %s\n", e.c_str());
  return result;
}

}  // namespace host::headless
