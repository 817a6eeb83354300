// The window host's clock, waits, polls, presenting and input.
#include "host/sdl/sdl_host.h"

#include <algorithm>
#include <climits>
#include <thread>

#include "pc/mouse.h"

namespace host::sdl {

namespace {
std::string window_title(const Options& options) {
  std::string name = options.program_args.empty() ? "program" : options.program_args.front();
  if (size_t slash = name.find_last_of("/\\"); slash != std::string::npos) name.erase(0, slash + 1);
  return name.empty() ? "program" : name;
}

uint16_t button_bit(uint8_t sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_LEFT: return pc::mouse_button::left;
    case SDL_BUTTON_RIGHT: return pc::mouse_button::right;
    default: return 0;
  }
}
}  // namespace

SdlHost::SdlHost(const Options& options, Observer* observer)
    : observer_(observer),
      screen_(std::make_unique<Screen>(window_title(options), options.scale, options.fullscreen)),
      audio_(std::make_unique<AudioOutput>(clock_)),
      frame_(std::make_unique<pc::Frame>()),
      screenshots_(options.screenshot_dir, window_title(options)) {
  SDL_StartTextInput();
}

SdlHost::~SdlHost() {
  SDL_StopTextInput();
  if (cursor_hidden_) SDL_ShowCursor(SDL_ENABLE);
}

void SdlHost::attach(pc::Machine& machine) {
  machine_ = &machine;
  keyboard_ = std::make_unique<KeyboardInput>(machine.keyboard());
  keyboard_->sync_locks(SDL_GetModState());
  pump();
  present();
  // The program starts just before the BIOS tick count next moves, as if the machine had been on
  // a moment longer: a program that first waits for the count to move (the game does, to time its
  // delays) starts without losing up to a tick, and sees nothing else differ.
  const uint64_t until_tick_us = machine.timer().until_next_tick_us(now_us());
  if (until_tick_us > tick_lead_us) clock_.move_on(until_tick_us - tick_lead_us);
}

void SdlHost::speaker_changed(const pc::SpeakerState& state, uint64_t at_us) {
  ++sounds_;
  audio_->speaker_changed(state, at_us);
}

void SdlHost::samples_played(const uint8_t* samples, size_t count, uint64_t at_us) {
  ++sounds_;
  audio_->samples_played(samples, count, at_us);
}

void SdlHost::pump() {
  last_pump_us_ = now_us();
  SDL_PumpEvents();
  take_events();
}

void SdlHost::take_events() {
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) handle(event);
}

bool SdlHost::sleep_for_input(uint64_t until_us, Lateness lateness) {
  const uint64_t now = now_us();
  if (until_us <= now) return false;
  const uint64_t us = until_us - now;
  int timeout_ms = -1;  // until input comes
  if (until_us != forever) {
    // A wake that may come late sleeps whole milliseconds, rounded up, so that it wakes once.
    const uint64_t ms = lateness == Lateness::up_to_1_ms ? (us + 999) / 1000 : us / 1000;
    if (ms == 0) {
      std::this_thread::sleep_for(std::chrono::microseconds(us));
      return false;
    }
    timeout_ms = static_cast<int>(std::min<uint64_t>(ms, INT_MAX));
  }
  // The wait pumps the window system's queue once before it sleeps and once when woken.
  SDL_Event event;
  const int got = SDL_WaitEventTimeout(&event, timeout_ms);
  last_pump_us_ = now_us();
  if (got == 0) return false;
  handle(event);
  take_events();
  return true;
}

uint64_t SdlHost::wake_for_frame(uint64_t until_us) {
  // A change not yet shown is shown as soon as the frame pacing allows.
  if (!changed() && !show_again_) return until_us;
  return std::min(until_us, std::max(now_us(), next_frame_us()));
}

void SdlHost::wait_until(uint64_t deadline_us) {
  for (;;) {
    if (now_us() - last_pump_us_ >= pump_interval_us) pump();
    present_if_due();
    if (now_us() >= deadline_us) break;
    sleep_for_input(wake_for_frame(deadline_us), Lateness::none);
  }
  end_poll();
}

void SdlHost::idle() {
  if (machine_ == nullptr) return;
  const uint64_t now = now_us();
  // A program that polls again soon without having drawn or sounded anything is only waiting:
  // it sleeps until the next thing it could see change (input wakes it at once), so that
  // waiting costs next to nothing. Input taken in the last poll may not have been seen yet (that
  // poll was a mouse read, say, and the input a key): the poll after it does not sleep. Nor does
  // the poll after one that saw the tick count move: the program has something new to act on (it
  // may be timing itself from that step, as a delay calibration does), as it would on a PC.
  const bool took_input = inputs_ != inputs_at_last_poll_;
  inputs_at_last_poll_ = inputs_;
  const bool only_polling = now - last_poll_end_us_ < polling_gap_us && work_done() == work_at_last_poll_ &&
                            !took_input && !last_poll_saw_tick_;
  if (only_polling) {
    sleep_for_input(wake_for_frame(quiet_until(now)), Lateness::up_to_1_ms);
  } else if (now - last_pump_us_ >= pump_interval_us) {
    pump();
  }
  present_if_due();
  end_poll();
}

void SdlHost::wait_for_input(uint64_t until_us) {
  if (machine_ == nullptr) return;
  present_if_due();
  sleep_for_input(wake_for_frame(until_us), Lateness::up_to_1_ms);
  present_if_due();
  end_poll();
}

void SdlHost::end_poll() {
  last_poll_end_us_ = now_us();
  if (machine_ == nullptr) return;
  work_at_last_poll_ = work_done();
  const uint64_t ticks = machine_->timer().channel0_ticks(last_poll_end_us_);
  last_poll_saw_tick_ = ticks != ticks_at_last_poll_;
  ticks_at_last_poll_ = ticks;
}

uint64_t SdlHost::work_done() const { return machine_->adapter().change_count() + sounds_; }

uint64_t SdlHost::quiet_until(uint64_t now) const {
  // Without input (which ends the sleep at once), what a polling program can see change next
  // is the BIOS tick count or a held key's repeat.
  const uint64_t tick_moves = now + std::min(machine_->timer().until_next_tick_us(now), max_poll_sleep_us);
  return std::min(tick_moves, machine_->keyboard().next_repeat_us());
}

bool SdlHost::changed() const {
  if (machine_ == nullptr) return false;
  return shown_.differs(ShownPicture::of(*machine_));
}

void SdlHost::present_if_due() {
  if (!changed() && !show_again_) return;
  if (now_us() - last_present_us_ < frame_interval_us) return;
  present();
}

void SdlHost::present() {
  if (machine_ == nullptr) return;
  shown_ = ShownPicture::of(*machine_);
  machine_->render(*frame_);
  screen_->show(*frame_);
  show_again_ = false;
  last_present_us_ = now_us();
  update_cursor();
  if (observer_ != nullptr) observer_->frame_presented(*this);
}

void SdlHost::update_cursor() {
  // The program's own pointer stands in for the host's over the picture.
  const bool over_picture = inside(screen_->picture_in_window(), host_mouse_.x, host_mouse_.y);
  const bool hide = over_picture && machine_ != nullptr && machine_->mouse().pointer_visible() &&
                    !machine_->adapter().text_mode();
  if (hide != cursor_hidden_) {
    SDL_ShowCursor(hide ? SDL_DISABLE : SDL_ENABLE);
    cursor_hidden_ = hide;
  }
}

void SdlHost::mouse_at(int x, int y) {
  host_mouse_ = Point{x, y};
  const Point p = driver_position(screen_->picture_in_window(), x, y);
  const pc::MouseState s = machine_->mouse().state();
  if (p.x != s.x || p.y != s.y) machine_->mouse().move_to(p.x, p.y);
  update_cursor();
}

void SdlHost::handle_window(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_EXPOSED:
      show_again_ = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // Keys and buttons let go while the window cannot see them would stay down for good.
      keyboard_->release_all();
      machine_->mouse().release_all();
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      keyboard_->sync_locks(SDL_GetModState());
      break;
    case SDL_WINDOWEVENT_LEAVE:
      host_mouse_ = Point{-1, -1};
      update_cursor();
      break;
    default:
      break;
  }
}

void SdlHost::handle(const SDL_Event& event) {
  if (machine_ == nullptr) {
    if (event.type == SDL_QUIT) throw WindowClosed{};
    return;
  }
  // Input the program has not seen yet: its next poll must not sleep.
  if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT ||
      event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
    ++inputs_;
  }
  switch (event.type) {
    case SDL_QUIT:
      throw WindowClosed{};
    case SDL_WINDOWEVENT:
      handle_window(event.window);
      break;
    case SDL_KEYDOWN: {
      const SDL_Keysym& key = event.key.keysym;
      const bool enter = key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER;
      if (enter && (key.mod & KMOD_ALT) != 0) {
        // Alt+Enter belongs to the host: fullscreen on and off.
        if (event.key.repeat == 0) screen_->toggle_fullscreen();
        break;
      }
      if (is_screenshot_key(event.key)) {
        // Ctrl+F5 belongs to the host too: a screenshot.
        if (event.key.repeat == 0) screenshots_.save(*machine_);
        break;
      }
      keyboard_->key_down(event.key);
      break;
    }
    case SDL_KEYUP:
      keyboard_->key_up(event.key);
      break;
    case SDL_TEXTINPUT:
      keyboard_->text(event.text.text);
      break;
    case SDL_MOUSEMOTION:
      mouse_at(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      mouse_at(event.button.x, event.button.y);
      if (uint16_t bit = button_bit(event.button.button)) {
        machine_->mouse().set_button(bit, event.type == SDL_MOUSEBUTTONDOWN);
      }
      break;
    default:
      break;
  }
}

}  // namespace host::sdl
