// Running a program on the headless host: read the script, run, write the trace.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/common/launcher.h"
#include "host/headless/headless_host.h"

namespace host::headless {

pc::ProgramResult run(const Options& options, pc::ProgramMain program_main) {
  std::string script_text;
  if (!options.script_path.empty()) {
    std::ifstream in(options.script_path, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "cannot read script %s\n", options.script_path.c_str());
      return pc::ProgramResult{2, {}};
    }
    std::ostringstream text;
    text << in.rdbuf();
    script_text = text.str();
  }
  std::string error;
  std::optional<std::vector<Command>> script = parse_script(script_text, error);
  if (!script) {
    std::fprintf(stderr, "%s: %s\n", options.script_path.c_str(), error.c_str());
    return pc::ProgramResult{2, {}};
  }
  std::error_code ec;
  std::filesystem::create_directories(options.out_dir, ec);

  std::optional<uint64_t> timeout_us;
  if (options.timeout_s) timeout_us = static_cast<uint64_t>(*options.timeout_s * 1e6);
  HeadlessHost host(std::move(*script), options.out_dir, timeout_us);
  pc::Machine machine(options.machine, host);
  host.attach(machine);
  host.set_snap_scale(options.snap_scale);
  ProgramArgs args(options.program_args);
  pc::ProgramResult result;
  try {
    result = pc::run_program(machine, program_main, args.argc(), args.argv());
  } catch (const HeadlessHost::Timeout&) {
    result.exit_status = 124;
    result.text_output = pc::text_screen_output(machine.adapter());
  }
  host.finish(result.exit_status);
  for (const std::string& e : host.errors()) std::fprintf(stderr, "headless: %s\n", e.c_str());
  return result;
}

}  // namespace host::headless
