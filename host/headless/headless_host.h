// The headless host: a virtual clock that moves only when the program waits or polls, input
// from a script applied at its machine times, PNG snapshots and a trace of what sounded. The
// same script gives the same snapshots and trace on every run.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "files/writer_record.h"
#include "host/common/script_player.h"
#include "host/headless/script.h"
#include "host/headless/snapshot_writer.h"
#include "pc/host.h"
#include "pc/machine.h"

namespace host::headless {

class HeadlessHost : public pc::Host, private ScriptOutputs {
 public:
  // Each poll of a busy-waiting program moves the clock on by this much.
  static constexpr uint64_t idle_step_us = 500;
  // Without a timeout, once the script is over: a program that polls for this long while its
  // picture stays the same and nothing sounds is only waiting for input, and the run stops.
  static constexpr uint64_t waiting_limit_us = 10'000'000;
  static constexpr uint64_t look_interval_us = 100'000;  // how often the picture is compared
  // Without a timeout, a program that never stops changing ends this long after the script.
  static constexpr uint64_t after_script_limit_us = 600'000'000;

  // The output folder's record of the files headless runs wrote there.
  static constexpr const char* record_file = ".headless-files";

  // Without `timeout_us` the run stops when the program is left waiting for input (see above).
  HeadlessHost(std::vector<Command> script, std::string out_dir, std::optional<uint64_t> timeout_us);
  ~HeadlessHost() override;

  void attach(pc::Machine& machine) { machine_ = &machine; }
  // Snapshots as the 4:3 picture with sharp pixels, `times` the smallest block (0: one pixel a
  // display pixel).
  void set_snap_scale(int times) { snap_scale_ = times; }

  uint64_t now_us() override { return now_us_; }
  void wait_until(uint64_t deadline_us) override;
  void idle() override;
  void speaker_changed(const pc::SpeakerState& state, uint64_t at_us) override;
  void samples_played(const uint8_t* samples, size_t count, uint64_t at_us) override;
  void video_mode_set(uint8_t mode, uint64_t at_us) override;

  // Waits until every snapshot taken is written (or not: then it is named in errors() and left
  // out of the trace).
  void wait_for_snapshots();
  // Ends the trace: a tone still sounding is closed, the exit is noted, the snapshots are waited
  // for, trace.txt is written.
  void finish(int exit_status);
  // Writes NAME.png (and NAME.txt in text mode) of the display as it is now, each whole or not at
  // all, and never over a file in the output folder that no headless run wrote (the folder keeps
  // a record of what they wrote, `record_file`); a snapshot that could not be written is named in
  // errors() and left out of the trace. The files are written while the run goes on
  // (wait_for_snapshots).
  void snap(const std::string& name) override;

  // Thrown out of a host call when the machine time runs out.
  struct Timeout {};
  // Thrown out of a poll when the script is over and the program only waits for input.
  struct WaitingForInput {};

  const std::vector<std::string>& errors() const { return errors_; }
  // Whether a snapshot or the trace could not be written.
  bool output_lost() const { return output_lost_; }

 private:
  void advance_to(uint64_t t_us);
  void run_due_commands();
  void mark(const std::string& text) override;
  void script_problem(const std::string& what) override { errors_.push_back(what); }
  void trace(uint64_t at_us, const std::string& text);
  bool script_over() const;
  void changed() { last_change_us_ = now_us_; }
  void stop_if_only_waiting();
  void lost(const std::string& what);
  // Writes `text` as the file `name` of the output folder, if the host may; false with `error`.
  bool write_output(const std::string& name, const std::string& text, std::string& error);

  ScriptPlayer script_;
  std::string out_dir_;
  files::WriterRecord written_;  // the snapshots and traces of earlier runs in out_dir_
  std::optional<uint64_t> timeout_us_;
  pc::Machine* machine_ = nullptr;
  int snap_scale_ = 0;
  uint64_t now_us_ = 0;
  bool running_commands_ = false;
  static constexpr size_t no_snapshot = ~size_t{0};
  struct TraceLine {
    uint64_t at_us;
    std::string text;
    size_t snapshot = no_snapshot;  // the writer's number of the snapshot the line names
  };
  std::vector<TraceLine> trace_;
  std::optional<uint64_t> tone_start_us_;
  uint32_t tone_divisor_ = 0;
  std::vector<std::string> errors_;
  bool output_lost_ = false;
  std::optional<uint64_t> script_over_at_us_;
  uint64_t last_change_us_ = 0;
  uint64_t next_look_us_ = 0;
  size_t frame_hash_ = 0;
  std::unique_ptr<pc::Frame> frame_;
  SnapshotWriter snapshots_;  // last: destroyed first, waiting for the files
};

}  // namespace host::headless
