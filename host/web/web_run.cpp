// host::web::run: powers the machine on at the page's local date and time (unless one was given)
// and runs the program live on the page's canvas, playing a script (--pc-script) in real time
// when one is given.
#include <emscripten.h>

#include <algorithm>

#include <cstdio>

#include "host/web/web_run.h"
#include "host/common/script_file.h"
#include "host/web/web_host.h"

// The page's local date and time: year, month, day, hour, minute, second.
// clang-format off
EM_JS(void, web_local_time, (int* parts), {
  const d = new Date();
  const values = [d.getFullYear(), d.getMonth() + 1, d.getDate(), d.getHours(), d.getMinutes(), d.getSeconds()];
  for (let i = 0; i < 6; ++i) HEAP32[(parts >> 2) + i] = values[i];
});

// After a sleep, main runs on from the browser's turn, and what it returns goes nowhere: the run
// is ended here, once main is out of the way, as the runtime ends a run whose main never slept
// (its exit tells the page, through Module.onExit).
EM_JS(void, web_report_end, (int status), {
  if (!Module.hostSleeps) return;
  setTimeout(() => {
    try {
      exit(status);
    } catch (e) {
      if (!(e instanceof ExitStatus)) throw e;
    }
  });
});
// clang-format on

namespace host {

namespace {

// The years a DOS date can hold.
constexpr int first_year = 1980;
constexpr int last_year = 2099;

pc::DateTime page_date_time() {
  int parts[6] = {};
  web_local_time(parts);
  pc::DateTime t;
  t.year = std::clamp(parts[0], first_year, last_year);
  t.month = parts[1];
  t.day = parts[2];
  t.hour = parts[3];
  t.minute = parts[4];
  t.second = std::min(parts[5], 59);
  return t;
}

}  // namespace

namespace web {

pc::ProgramResult run(const Options& options, pc::ProgramMain program_main) {
  pc::MachineConfig config = options.machine;
  if (!options.date_given) config.power_on = page_date_time();
  std::optional<std::vector<headless::Command>> script;
  if (!options.script_path.empty() || options.timeout_s) {
    script = read_script_file(options);
    if (!script) return pc::ProgramResult{status_bad_options, {}};
  }
  WebHost web_host;
  pc::Machine machine(config, web_host);
  web_host.attach(machine);
  if (script) web_host.play_script(std::move(*script), options.out_dir, timeout_us(options));
  ProgramArgs args(options.program_args);
  pc::ProgramResult result;
  try {
    result = pc::run_program(machine, program_main, args.argc(), args.argv());
  } catch (const ScriptTimedOut&) {
    result = pc::ProgramResult{status_timeout, pc::text_screen_output(machine.adapter())};
  }
  for (const std::string& e : web_host.script_errors()) std::fprintf(stderr, "page: %s\n", e.c_str());
  return result;
}

void report_end(int status) { web_report_end(status); }

}  // namespace web

}  // namespace host
