// The real-time hosts' one rule for waits, polls, key reads and frames.
#include "host/common/paced_host.h"

#include <algorithm>

namespace host {

void PacedHost::pump_now() {
  last_pump_us_ = now_us();
  pump();
  run_script();
}

void PacedHost::play_script(std::vector<headless::Command> script, std::string out_dir,
                            std::optional<uint64_t> timeout_us) {
  script_ = std::make_unique<ScriptPlayer>(std::move(script), now_us());
  script_out_dir_ = std::move(out_dir);
  script_timeout_us_ = timeout_us;
}

uint64_t PacedHost::next_input_us() const {
  if (script_ == nullptr) return forever;
  return std::min(script_->next_due_us(), script_timeout_us_.value_or(forever));
}

void PacedHost::run_script() {
  if (script_ == nullptr || machine_ == nullptr) return;
  const uint64_t now = now_us();
  if (script_timeout_us_ && now >= *script_timeout_us_) {
    snap("timeout");
    throw ScriptTimedOut{};
  }
  if (script_->run_due(*machine_, now, *this)) input_taken();
}

void PacedHost::snap(const std::string& name) {
  // The picture as the host shows the machine now.
  present();
  std::string error;
  if (!write_snapshot(script_out_dir_ + "/" + name + ".png", error)) script_errors_.push_back(error);
}

uint64_t PacedHost::wake_for(uint64_t until_us) {
  const uint64_t now = now_us();
  uint64_t wake = std::min({until_us, now + pacing_.max_sleep_us, next_input_us()});
  // A change not yet shown is shown as soon as the frame pacing allows.
  if (frame_pending()) wake = std::min(wake, std::max(now, last_present_us_ + pacing_.frame_interval_us));
  return wake;
}

void PacedHost::sleep(uint64_t until_us, Lateness lateness) {
  if (until_us > now_us()) sleep_until(until_us, lateness);
  if (now_us() >= next_input_us()) {
    pump_now();
  } else {
    last_pump_us_ = now_us();
  }
}

void PacedHost::wait_until(uint64_t deadline_us) {
  for (;;) {
    if (now_us() - last_pump_us_ >= pacing_.pump_interval_us) pump_now();
    present_if_due();
    if (now_us() >= deadline_us) break;
    sleep(wake_for(deadline_us), Lateness::none);
  }
  end_poll();
}

void PacedHost::idle() {
  if (machine_ == nullptr) return;
  const uint64_t now = now_us();
  // A program that polls again soon without having drawn or sounded anything, and without input
  // it has not seen yet, is only waiting: it sleeps until the next thing it could see change
  // (input wakes it at once), so that waiting costs next to nothing. But not at once after
  // something changed: a program reads what changed again, or reads the rest of it (the tick
  // count's other byte), and on a PC those reads, a few microseconds apart, agree.
  const bool took_input = inputs_ != inputs_at_last_poll_;
  inputs_at_last_poll_ = inputs_;
  const bool only_polling =
      now - last_poll_end_us_ < polling_gap_us && work_done() == work_at_last_poll_ && !took_input;
  if (!only_polling) note_change(now);
  if (only_polling && polls_since_change_ >= settle_polls && now - changed_at_us_ >= settle_us) {
    sleep(wake_for(quiet_until(now)), Lateness::a_little);
    // Whatever ended the sleep (the tick count's step, input, a frame due), the program now
    // polls on in real time for a moment.
    note_change(now_us());
  } else if (now - last_pump_us_ >= pacing_.pump_interval_us) {
    pump_now();
  }
  present_if_due();
  end_poll();
}

void PacedHost::wait_for_input(uint64_t until_us) {
  if (machine_ == nullptr) return;
  present_if_due();
  sleep(wake_for(until_us), Lateness::a_little);
  present_if_due();
  end_poll();
}

void PacedHost::end_poll() {
  last_poll_end_us_ = now_us();
  if (machine_ == nullptr) return;
  work_at_last_poll_ = work_done();
  const uint64_t ticks = machine_->timer().channel0_ticks(last_poll_end_us_);
  if (ticks != ticks_at_last_poll_) note_change(last_poll_end_us_);
  ticks_at_last_poll_ = ticks;
  ++polls_since_change_;
}

void PacedHost::note_change(uint64_t at_us) {
  changed_at_us_ = at_us;
  polls_since_change_ = 0;
}

uint64_t PacedHost::work_done() const { return machine_->adapter().change_count() + sounds_; }

uint64_t PacedHost::quiet_until(uint64_t now) const {
  // Without input (which ends the sleep at once), what a polling program can see change next is
  // the BIOS tick count or a held key's repeat.
  return std::min(now + machine_->timer().until_next_tick_us(now), machine_->keyboard().next_repeat_us());
}

bool PacedHost::frame_pending() const {
  if (machine_ == nullptr) return false;
  return show_again_ || shown_.differs(ShownPicture::of(*machine_));
}

void PacedHost::present_if_due() {
  if (!frame_pending()) return;
  if (now_us() - last_present_us_ < pacing_.frame_interval_us) return;
  present();
}

void PacedHost::present() {
  if (machine_ == nullptr) return;
  shown_ = ShownPicture::of(*machine_);
  show_again_ = false;
  show_frame();
  last_present_us_ = now_us();
}

}  // namespace host
