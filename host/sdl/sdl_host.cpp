// The window host's clock, waits, polls, presenting and input.
#include "host/sdl/sdl_host.h"

#include <algorithm>
#include <climits>
#include <thread>

#include "host/sdl/window_snapshot.h"
#include "services/mouse.h"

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
    : PacedHost(pacing),
      observer_(observer),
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
  attach_machine(machine);
  keyboard_ = std::make_unique<KeyboardInput>(machine.keyboard());
  keyboard_->sync_locks(SDL_GetModState());
  pump_now();
  present();
  // The program starts just before the BIOS tick count next moves, as if the machine had been on
  // a moment longer: a program that first waits for the count to move (the game does, to time its
  // delays) starts without losing up to a tick, and sees nothing else differ.
  const uint64_t until_tick_us = machine.timer().until_next_tick_us(now_us());
  if (until_tick_us > tick_lead_us) clock_.move_on(until_tick_us - tick_lead_us);
}

void SdlHost::speaker_changed(const pc::SpeakerState& state, uint64_t at_us) {
  sound_made();
  audio_->speaker_changed(state, at_us);
}

void SdlHost::samples_played(const uint8_t* samples, size_t count, uint64_t at_us) {
  sound_made();
  audio_->samples_played(samples, count, at_us);
}

void SdlHost::pump() {
  SDL_PumpEvents();
  take_events();
}

bool SdlHost::write_snapshot(const std::string& path, std::string& error) {
  Size size;
  const std::vector<uint32_t> rgb = read_back_picture(size);
  return write_window_snapshot(path, size, rgb, error);
}

void SdlHost::take_events() {
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) handle(event);
}

void SdlHost::sleep_until(uint64_t until_us, Lateness lateness) {
  const uint64_t now = now_us();
  if (until_us <= now) return;
  const uint64_t us = until_us - now;
  int timeout_ms = -1;  // until input comes
  if (until_us != forever) {
    // A wake that may come late sleeps whole milliseconds, rounded up, so that it wakes once.
    const uint64_t ms = lateness == Lateness::a_little ? (us + 999) / 1000 : us / 1000;
    if (ms == 0) {
      std::this_thread::sleep_for(std::chrono::microseconds(us));
      return;
    }
    timeout_ms = static_cast<int>(std::min<uint64_t>(ms, INT_MAX));
  }
  // The wait pumps the window system's queue once before it sleeps and once when woken.
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, timeout_ms) == 0) return;
  handle(event);
  take_events();
}

void SdlHost::show_frame() {
  machine_->render(*frame_);
  screen_->show(*frame_);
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
      show_picture_again();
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
    input_taken();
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
