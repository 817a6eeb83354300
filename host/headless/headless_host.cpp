// The headless host's clock, the times of its script, snapshots and trace.
#include "host/headless/headless_host.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "files/atomic_file.h"
#include "host/headless/snapshot_png.h"
#include "host/headless/snapshot_writer.h"
#include "services/constants.h"
#include "pc/cp437.h"

namespace host::headless {

// Runs a machine against a virtual clock and gathers trace lines, snapshots and errors.
// wait_until() and idle() both move time through advance_to(), which halts at each script moment
// on the way so that commands run at their own time, while the sound and video calls add trace
// lines. A run that uses up its time or only waits for input is ended by an exception, after a
// last snapshot. attach() comes first, since commands and snapshots need the machine, and finish()
// last, since it sorts and writes the trace.
HeadlessHost::HeadlessHost(std::vector<Command> script, std::string out_dir, std::optional<uint64_t> timeout_us)
    : script_(std::move(script), 0),
      out_dir_(std::move(out_dir)),
      written_(out_dir_, record_file, "the headless host"),
      timeout_us_(timeout_us) {}

HeadlessHost::~HeadlessHost() = default;

void HeadlessHost::wait_until(uint64_t deadline_us) {
  if (deadline_us > now_us_) advance_to(deadline_us);
}

void HeadlessHost::idle() {
  advance_to(now_us_ + idle_step_us);
  stop_if_only_waiting();
}

bool HeadlessHost::script_over() const { return script_.over(now_us_); }

void HeadlessHost::stop_if_only_waiting() {
  if (timeout_us_ || machine_ == nullptr || !script_over()) return;
  // The quiet period counts from the script's end at the earliest: a script over at 3 s with a
  // still, silent picture stops the run at 13 s.
  if (!script_over_at_us_) {
    script_over_at_us_ = now_us_;
    changed();
  }
  if (now_us_ - *script_over_at_us_ >= after_script_limit_us) {
    errors_.push_back("no --pc-timeout: stopped " + std::to_string(after_script_limit_us / 1'000'000) +
                      " s of machine time after the script ended");
    snap("timeout");
    throw Timeout{};
  }
  // Rendering and hashing at every 500 us poll would be costly, so about one poll in 200 gets past
  // here.
  if (now_us_ < next_look_us_) return;
  next_look_us_ = now_us_ + look_interval_us;
  if (!frame_) frame_ = std::make_unique<pc::Frame>();
  machine_->render(*frame_);
  const size_t hash = picture_hash(*frame_);
  if (hash != frame_hash_) {
    frame_hash_ = hash;
    changed();
    return;
  }
  if (now_us_ - last_change_us_ >= waiting_limit_us) {
    snap("idle");
    throw WaitingForInput{};
  }
}

void HeadlessHost::advance_to(uint64_t t_us) {
  // A wait beyond the timeout is cut to it, so script commands due up to that moment still run
  // before the throw.
  if (timeout_us_ && t_us >= *timeout_us_) t_us = *timeout_us_;
  // The clock stops at each moment something of the script falls due on the way.
  for (uint64_t due = script_.next_due_us(); due <= t_us && machine_ != nullptr && !running_commands_;
       due = script_.next_due_us()) {
    // A command may already be overdue; the clock then stays where it is rather than going back.
    now_us_ = std::max(now_us_, due);
    run_due_commands();
  }
  now_us_ = std::max(now_us_, t_us);
  if (timeout_us_ && now_us_ >= *timeout_us_) {
    snap("timeout");
    throw Timeout{};
  }
}

void HeadlessHost::run_due_commands() {
  // While set, this keeps advance_to() from starting the script again if a command leads back into
  // it.
  running_commands_ = true;
  script_.run_due(*machine_, now_us_, *this);
  running_commands_ = false;
}

void HeadlessHost::mark(const std::string& text) { trace(now_us_, "mark " + text); }

void HeadlessHost::snap(const std::string& name) {
  if (machine_ == nullptr) return;
  SnapshotWriter::Snapshot snapshot;
  snapshot.frame = snapshots_.frame();
  machine_->render(*snapshot.frame);
  const std::string base = out_dir_ + "/" + name;
  snapshot.shape = snap_scale_ > 0 ? sharp_4x3_shape(*snapshot.frame, snap_scale_) : PngShape{};
  snapshot.png_path = base + ".png";
  std::string error;
  bool claimed = written_.claim(name + ".png", false, error);
  pc::VideoAdapter& adapter = machine_->adapter();
  if (claimed && adapter.text_mode()) {
    for (int row = 0; row < 25; ++row) {
      std::string line = adapter.text_row(row);
      for (char& ch : line) {
        if (ch == 0) ch = ' ';
      }
      // On a blank row the search gives npos, and npos + 1 wraps to 0, so the whole row is erased.
      line.erase(line.find_last_not_of(' ') + 1);
      snapshot.text += pc::cp437_to_utf8(line, false) + '\n';
    }
    snapshot.text_path = base + ".txt";
    claimed = written_.claim(name + ".txt", false, error);
  }
  // The trace lists only the snapshots that were written: one that is not is taken out of it
  // when the writer says so.
  if (!claimed) {
    lost("snapshot " + name + " not written: " + error);
    return;
  }
  // The number ties the trace line to its file, so that wait_for_snapshots() can remove the line
  // if writing fails later.
  const size_t number = snapshots_.write(std::move(snapshot));
  trace_.push_back(TraceLine{now_us_, "snap " + name, number});
}

void HeadlessHost::wait_for_snapshots() {
  for (const SnapshotWriter::Failure& failure : snapshots_.wait()) {
    const auto line = std::find_if(trace_.begin(), trace_.end(),
                                   [&failure](const TraceLine& l) { return l.snapshot == failure.number; });
    if (line == trace_.end()) continue;
    // Relies on the "snap " prefix that snap() puts before the name.
    const std::string name = line->text.substr(std::string_view("snap ").size());
    lost("snapshot " + name + " not written: " + failure.error);
    trace_.erase(line);
  }
}

bool HeadlessHost::write_output(const std::string& name, const std::string& text, std::string& error) {
  // The claim comes first: a refused name is never written, and `error` holds the reason of
  // whichever step failed.
  return written_.claim(name, false, error) && files::write_whole_file(out_dir_ + "/" + name, text, error);
}

void HeadlessHost::lost(const std::string& what) {
  errors_.push_back(what);
  output_lost_ = true;
}

void HeadlessHost::trace(uint64_t at_us, const std::string& text) { trace_.push_back(TraceLine{at_us, text}); }

void HeadlessHost::speaker_changed(const pc::SpeakerState& state, uint64_t at_us) {
  changed();
  const bool sounding = state.gate && state.data && state.mode == 3;
  // A new divisor ends the old tone and, below, starts the next at the same moment, so a glide
  // becomes a line for each pitch.
  if (tone_start_us_ && (!sounding || state.divisor != tone_divisor_)) {
    const auto hz = static_cast<long>(std::lround(static_cast<double>(pc::pit_clock_hz) / tone_divisor_));
    const auto ms = static_cast<long>(std::lround(static_cast<double>(at_us - *tone_start_us_) / 1000.0));
    // Traced under its start time, though its length is known only now: from 1,000 to 251,400 us
    // gives 250 ms at 1,000 us.
    trace(*tone_start_us_, "tone " + std::to_string(hz) + " " + std::to_string(ms));
    tone_start_us_.reset();
  }
  if (sounding && !tone_start_us_) {
    tone_start_us_ = at_us;
    tone_divisor_ = state.divisor;
  }
}

void HeadlessHost::samples_played(const uint8_t*, size_t count, uint64_t at_us) {
  changed();
  trace(at_us, "samples " + std::to_string(count));
}

void HeadlessHost::video_mode_set(uint8_t mode, uint64_t at_us) {
  changed();
  trace(at_us, "mode " + std::to_string(mode));
}

void HeadlessHost::finish(int exit_status) {
  // A tone gets its line only when it ends, so one still open would otherwise be missing.
  if (tone_start_us_) {
    pc::SpeakerState silent;
    speaker_changed(silent, now_us_);
  }
  trace(now_us_, "exit " + std::to_string(exit_status));
  wait_for_snapshots();
  // Tone lines are added at their end but carry their start time, so they can be out of order; a
  // stable sort keeps lines of the same microsecond as they were added.
  std::stable_sort(trace_.begin(), trace_.end(),
                   [](const TraceLine& a, const TraceLine& b) { return a.at_us < b.at_us; });
  std::string text;
  for (const TraceLine& line : trace_) text += std::to_string(line.at_us / 1000) + ' ' + line.text + '\n';
  std::string error;
  if (!write_output("trace.txt", text, error)) lost("trace.txt not written: " + error);
}

}  // namespace host::headless
