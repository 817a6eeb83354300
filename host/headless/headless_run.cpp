// Running a program on the headless host: read the script, run, write the trace.
#include <cstdio>

#include "host/common/script_file.h"
#include "host/headless/headless_run.h"
#include "host/headless/headless_host.h"

namespace host::headless {

pc::ProgramResult run(const Options& options, pc::ProgramMain program_main, StartFailure start_failure) {
  std::optional<std::vector<Command>> script = host::read_script_file(options);
  if (!script) return pc::ProgramResult{status_bad_options, {}};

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
  // The trace ends with the status the process returns, which a program that could not start or
  // a snapshot that was not written changes.
  host.wait_for_snapshots();
  if (start_failure != nullptr && !start_failure(options.machine.dos.start_dir).empty()) {
    result.exit_status = status_could_not_start;
  } else if (host.output_lost()) {
    result.exit_status = status_output_lost;
  }
  host.finish(result.exit_status);
  if (host.output_lost() && result.exit_status != status_could_not_start) result.exit_status = status_output_lost;
  for (const std::string& e : host.errors()) std::fprintf(stderr, "headless: %s\n", e.c_str());
  return result;
}

}  // namespace host::headless
