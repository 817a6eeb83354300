// The headless host's clock, script runner, snapshots and trace.
#include "host/headless/headless_host.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "files/atomic_file.h"
#include "host/headless/snapshot_png.h"
#include "services/constants.h"
#include "pc/cp437.h"

namespace host::headless {

namespace {

uint64_t saturating_add(uint64_t a, uint64_t b) { return b > UINT64_MAX - a ? UINT64_MAX : a + b; }

// FNV-1a over what the picture shows: size, colour indices and palette.
uint64_t picture_hash(const pc::Frame& frame) {
  uint64_t h = 14695981039346656037ull;
  auto add = [&h](uint8_t byte) { h = (h ^ byte) * 1099511628211ull; };
  add(static_cast<uint8_t>(frame.width >> 8));
  add(static_cast<uint8_t>(frame.height));
  const size_t pixels = static_cast<size_t>(frame.width) * frame.height;
  for (size_t i = 0; i < pixels && i < frame.index.size(); ++i) add(frame.index[i]);
  for (uint32_t rgb : frame.palette) {
    for (int shift = 0; shift < 32; shift += 8) add(static_cast<uint8_t>(rgb >> shift));
  }
  return h;
}

}  // namespace

HeadlessHost::HeadlessHost(std::vector<Command> script, std::string out_dir, std::optional<uint64_t> timeout_us)
    : script_(std::move(script)),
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

bool HeadlessHost::script_over() const {
  return next_command_ >= script_.size() && releases_.empty() && now_us_ >= script_time_us_;
}

void HeadlessHost::stop_if_only_waiting() {
  if (timeout_us_ || machine_ == nullptr || !script_over()) return;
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
  if (now_us_ < next_look_us_) return;
  next_look_us_ = now_us_ + look_interval_us;
  if (!frame_) frame_ = std::make_unique<pc::Frame>();
  machine_->render(*frame_);
  const uint64_t hash = picture_hash(*frame_);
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
  if (timeout_us_ && t_us >= *timeout_us_) t_us = *timeout_us_;
  for (;;) {
    uint64_t next = t_us;
    bool due = false;
    if (next_command_ < script_.size() && script_time_us_ <= t_us) {
      next = std::min(next, script_time_us_);
      due = true;
    }
    if (const std::optional<uint64_t> release_us = releases_.first_due(t_us)) {
      next = std::min(next, *release_us);
      due = true;
    }
    if (!due) break;
    now_us_ = std::max(now_us_, next);
    run_due_commands();
  }
  now_us_ = std::max(now_us_, t_us);
  if (timeout_us_ && now_us_ >= *timeout_us_) {
    snap("timeout");
    throw Timeout{};
  }
}

void HeadlessHost::run_due_commands() {
  if (running_commands_ || machine_ == nullptr) return;
  running_commands_ = true;
  releases_.release_due(now_us_, machine_->mouse());
  while (next_command_ < script_.size() && script_time_us_ <= now_us_) {
    run(script_[next_command_++]);
  }
  running_commands_ = false;
}

void HeadlessHost::press_key(const std::string& name) {
  pc::Keyboard& keyboard = machine_->keyboard();
  std::optional<pc::KeyStroke> key = pc::key_from_name(name, keyboard.shift_flags());
  if (!key) {
    errors_.push_back("unknown key " + name);
    return;
  }
  keyboard.press(*key);
  keyboard.release(key->scan);
}

void HeadlessHost::run(const Command& c) {
  pc::Keyboard& keyboard = machine_->keyboard();
  pc::MouseDriver& mouse = machine_->mouse();
  switch (c.kind) {
    case CommandKind::key:
      for (const std::string& name : c.words) press_key(name);
      break;
    case CommandKind::type:
      for (char ch : c.text) {
        if (std::optional<pc::KeyStroke> key = pc::key_from_char(ch)) {
          keyboard.press(*key);
          keyboard.release(key->scan);
        } else {
          errors_.push_back(std::string("cannot type ") + ch);
        }
      }
      break;
    case CommandKind::hold:
    case CommandKind::release: {
      std::optional<pc::KeyStroke> key = pc::key_from_name(c.words[0], keyboard.shift_flags());
      if (!key) break;
      if (c.kind == CommandKind::hold) {
        keyboard.press(*key);
      } else {
        keyboard.release(key->scan);
      }
      break;
    }
    case CommandKind::numlock: {
      uint8_t flags = keyboard.shift_flags();
      flags = c.value != 0 ? static_cast<uint8_t>(flags | pc::shift_flag::num_lock)
                           : static_cast<uint8_t>(flags & ~pc::shift_flag::num_lock);
      keyboard.set_shift_flags(flags);
      break;
    }
    case CommandKind::wait:
      script_time_us_ = saturating_add(script_time_us_, static_cast<uint64_t>(c.value) * 1000);
      break;
    case CommandKind::mouse:
      mouse.move_to(c.x, c.y);
      break;
    case CommandKind::move:
      mouse.move_by(c.x, c.y);
      break;
    case CommandKind::press:
      mouse.set_button(static_cast<uint16_t>(c.value), true);
      break;
    case CommandKind::unpress:
      mouse.set_button(static_cast<uint16_t>(c.value), false);
      break;
    case CommandKind::click:
      if (c.has_position) mouse.move_to(c.x, c.y);
      mouse.set_button(static_cast<uint16_t>(c.value), true);
      releases_.release_at(static_cast<uint16_t>(c.value), now_us_ + click_hold_us);
      script_time_us_ = saturating_add(script_time_us_, click_hold_us);
      break;
    case CommandKind::snap:
      snap(c.text);
      break;
    case CommandKind::mark:
      trace(now_us_, "mark " + c.text);
      break;
  }
}

void HeadlessHost::snap(const std::string& name) {
  if (machine_ == nullptr) return;
  pc::Frame frame;
  machine_->render(frame);
  const std::string base = out_dir_ + "/" + name;
  const PngShape shape = snap_scale_ > 0 ? sharp_4x3_shape(frame, snap_scale_) : PngShape{};
  std::string error;
  bool written = written_.claim(name + ".png", false, error) && write_png(frame, base + ".png", shape, error);
  pc::VideoAdapter& adapter = machine_->adapter();
  if (written && adapter.text_mode()) {
    std::string text;
    for (int row = 0; row < 25; ++row) {
      std::string line = adapter.text_row(row);
      for (char& ch : line) {
        if (ch == 0) ch = ' ';
      }
      line.erase(line.find_last_not_of(' ') + 1);
      text += pc::cp437_to_utf8(line, false) + '\n';
    }
    written = write_output(name + ".txt", text, error);
  }
  // The trace lists only the snapshots that were written.
  if (!written) {
    lost("snapshot " + name + " not written: " + error);
    return;
  }
  trace(now_us_, "snap " + name);
}

bool HeadlessHost::write_output(const std::string& name, const std::string& text, std::string& error) {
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
  if (tone_start_us_ && (!sounding || state.divisor != tone_divisor_)) {
    const auto hz = static_cast<long>(std::lround(static_cast<double>(pc::pit_clock_hz) / tone_divisor_));
    const auto ms = static_cast<long>(std::lround(static_cast<double>(at_us - *tone_start_us_) / 1000.0));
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
  if (tone_start_us_) {
    pc::SpeakerState silent;
    speaker_changed(silent, now_us_);
  }
  trace(now_us_, "exit " + std::to_string(exit_status));
  std::stable_sort(trace_.begin(), trace_.end(),
                   [](const TraceLine& a, const TraceLine& b) { return a.at_us < b.at_us; });
  std::string text;
  for (const TraceLine& line : trace_) text += std::to_string(line.at_us / 1000) + ' ' + line.text + '\n';
  std::string error;
  if (!write_output("trace.txt", text, error)) lost("trace.txt not written: " + error);
}

}  // namespace host::headless
