// The browser host's clock, sleeps, input, drawing and sound.
#include "host/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <vector>

#include "host/headless/snapshot_png.h"
#include "host/web/canvas.h"
#include "services/mouse.h"

// The page (web_page.js) queues its events in Module.hostEvents and, when it has started sound,
// keeps the AudioContext in Module.hostAudio; Module.wakeHost ends a sleep early.
// clang-format off
EM_ASYNC_JS(void, web_sleep_ms, (double ms), {
  Module.hostSleeps = (Module.hostSleeps || 0) + 1;
  await new Promise((resolve) => {
    const timer = setTimeout(() => { Module.wakeHost = null; resolve(); }, ms);
    Module.wakeHost = () => { clearTimeout(timer); Module.wakeHost = null; resolve(); };
  });
});

// Takes the oldest event from the page: returns its kind (0: none), fills `numbers` (4 ints) and
// the event's key code and key name (NUL-terminated, at most `text_size` bytes each).
EM_JS(int, web_take_event, (int* numbers, char* code, char* key, int text_size), {
  const queue = Module.hostEvents;
  if (!queue || queue.length === 0) return 0;
  const e = queue.shift();
  for (let i = 0; i < 4; ++i) HEAP32[(numbers >> 2) + i] = e.numbers[i] | 0;
  stringToUTF8(e.code || "", code, text_size);
  stringToUTF8(e.key || "", key, text_size);
  return e.kind;
});

EM_JS(int, web_audio_running, (), {
  const audio = Module.hostAudio;
  return audio && (audio.context.state === "running" || audio.resting) ? 1 : 0;
});

// Silence for a while: the audio context stops (its thread costs CPU even when silent) until the
// next sound.
EM_JS(void, web_audio_rest, (), {
  const audio = Module.hostAudio;
  if (audio.resting || audio.context.state !== "running") return;
  audio.resting = true;
  audio.context.suspend();
});

// Plays `count` samples (48 kHz, mono) that begin at machine time `at_us`; `now_us` is the clock
// now, to place them on the audio context's clock when it has no place yet or fell behind.
EM_JS(void, web_audio_play, (const float* samples, int count, double at_us, double now_us), {
  const audio = Module.hostAudio;
  const context = audio.context;
  const latency_s = 0.03;
  if (audio.resting) {
    audio.resting = false;
    context.resume();
  }
  let start = audio.origin_s + at_us / 1e6;
  if (audio.origin_s === undefined || start < context.currentTime + 0.005 || start > context.currentTime + 1) {
    audio.origin_s = context.currentTime + latency_s - now_us / 1e6;
    start = audio.origin_s + at_us / 1e6;
  }
  const buffer = context.createBuffer(1, count, 48000);
  buffer.copyToChannel(new Float32Array(HEAPF32.buffer, samples, count), 0);
  const source = context.createBufferSource();
  source.buffer = buffer;
  source.connect(context.destination);
  source.start(Math.max(start, context.currentTime));
});
// clang-format on

namespace host::web {

namespace {
// The kinds of the page's events (web_page.js).
enum EventKind : int {
  key_down = 1,    // numbers: ctrl, alt, repeat
  key_up = 2,
  mouse_move = 3,  // numbers: x, y in the mouse driver's coordinates
  button_down = 4, // numbers: x, y, button (0 left, 2 right)
  button_up = 5,
  focus_lost = 6,
  show_again = 7,  // the canvas was resized or shown again
};

constexpr size_t text_size = 32;

uint16_t button_bit(int browser_button) {
  switch (browser_button) {
    case 0: return pc::mouse_button::left;
    case 2: return pc::mouse_button::right;
    default: return 0;
  }
}
}  // namespace

WebHost::WebHost() : PacedHost(pacing), power_on_ms_(emscripten_get_now()), frame_(std::make_unique<pc::Frame>()) {}

void WebHost::attach(pc::Machine& machine) {
  machine_ = &machine;
  attach_machine(machine);
  keys_ = std::make_unique<WebKeys>(machine.keyboard());
  pump_now();
  present();
}

uint64_t WebHost::now_us() {
  const double elapsed_ms = emscripten_get_now() - power_on_ms_;
  const auto t = static_cast<uint64_t>(std::max(0.0, elapsed_ms) * 1000.0);
  last_now_us_ = std::max(last_now_us_, t);
  return last_now_us_;
}

void WebHost::speaker_changed(const pc::SpeakerState& state, uint64_t at_us) {
  sound_made();
  if (!audio_started_) return;
  wake_audio(at_us);
  host::audio::SoundEvent event;
  event.at_us = at_us;
  event.speaker = state;
  speaker_.add(std::move(event));
}

void WebHost::samples_played(const uint8_t* samples, size_t count, uint64_t at_us) {
  sound_made();
  if (!audio_started_) return;
  wake_audio(at_us);
  host::audio::SoundEvent event;
  event.kind = host::audio::SoundEvent::Kind::samples;
  event.at_us = at_us;
  event.samples.assign(samples, samples + count);
  speaker_.add(std::move(event));
}

void WebHost::wake_audio(uint64_t at_us) {
  if (!audio_resting_) return;
  audio_resting_ = false;
  audio_rendered_us_ = std::min(audio_rendered_us_, at_us);
  last_sound_us_ = at_us;
}

void WebHost::render_audio() {
  if (!audio_started_) {
    if (web_audio_running() == 0) return;
    audio_started_ = true;
    audio_rendered_us_ = now_us();
    // The speaker as it is now, so that a tone already sounding is heard.
    host::audio::SoundEvent event;
    event.at_us = audio_rendered_us_;
    event.speaker = machine_->timer().speaker();
    speaker_.add(std::move(event));
  }
  static std::vector<float> block(audio_block_samples);
  constexpr double block_us = 1e6 * static_cast<double>(audio_block_samples) / host::audio::SpeakerRenderer::output_rate_hz;
  const uint64_t now = now_us();
  // Resting after silence, with nothing new to play: the speaker stays silent.
  if (audio_resting_) {
    audio_rendered_us_ = now;
    return;
  }
  // After a long stop (a hidden tab) the past is not played.
  if (audio_rendered_us_ + 2 * audio_lead_us < now) audio_rendered_us_ = now;
  while (audio_rendered_us_ < now + audio_lead_us) {
    speaker_.render(static_cast<double>(audio_rendered_us_), block.data(), block.size());
    const bool silent = std::all_of(block.begin(), block.end(), [](float s) { return s == 0.0f; });
    if (!silent) {
      web_audio_play(block.data(), static_cast<int>(block.size()), static_cast<double>(audio_rendered_us_),
                     static_cast<double>(now));
      last_sound_us_ = audio_rendered_us_;
    } else if (audio_rendered_us_ > last_sound_us_ + audio_rest_after_us) {
      web_audio_rest();
      audio_resting_ = true;
      break;
    }
    audio_rendered_us_ += static_cast<uint64_t>(block_us);
  }
}

void WebHost::pump() {
  const uint64_t now = now_us();
  int numbers[4] = {};
  char code[text_size] = {};
  char key[text_size] = {};
  while (int kind = web_take_event(numbers, code, key, static_cast<int>(text_size))) {
    handle_event(kind, numbers, code, key);
  }
  // A quick click's button stays down long enough for a program that looks now and then.
  releases_.release_due(now, machine_->mouse());
  render_audio();
  // A program that computes without waiting still lets the browser draw and take input.
  if (now - last_sleep_end_us_ >= pacing.frame_interval_us) sleep_for(0);
}

void WebHost::handle_event(int kind, const int* numbers, const char* code, const char* key) {
  pc::MouseDriver& mouse = machine_->mouse();
  if (kind != focus_lost && kind != show_again) input_taken();
  switch (kind) {
    case key_down:
      keys_->key_down(code, key, numbers[0] != 0, numbers[1] != 0, numbers[2] != 0);
      break;
    case key_up:
      keys_->key_up(code);
      break;
    case mouse_move:
    case button_down:
    case button_up: {
      const pc::MouseState s = mouse.state();
      if (numbers[0] != s.x || numbers[1] != s.y) mouse.move_to(numbers[0], numbers[1]);
      const uint16_t bit = kind == mouse_move ? 0 : button_bit(numbers[2]);
      if (bit == 0) break;
      if (kind == button_down) {
        releases_.cancel(bit);
        mouse.set_button(bit, true);
        pressed_at_us_[bit == pc::mouse_button::left ? 0 : 1] = now_us();
      } else {
        releases_.release_at(bit, pressed_at_us_[bit == pc::mouse_button::left ? 0 : 1] + click_hold_us);
      }
      break;
    }
    case focus_lost:
      // Keys and buttons let go while the page cannot see them would stay down for good.
      keys_->release_all();
      mouse.release_all();
      releases_.clear();
      break;
    case show_again:
      show_picture_again();
      break;
    default:
      break;
  }
}

void WebHost::sleep_for(uint64_t us) {
  web_sleep_ms(static_cast<double>(us) / 1000.0);
  last_sleep_end_us_ = now_us();
}

void WebHost::sleep_until(uint64_t until_us, Lateness lateness) {
  const uint64_t now = now_us();
  if (until_us <= now) return;
  sleep_for(until_us - now + (lateness == Lateness::a_little ? timer_slack_us : 0));
  pump();
}

void WebHost::show_frame() {
  machine_->render(*frame_);
  host::web::show_frame(*frame_);
  const bool hide = machine_->mouse().pointer_visible() && !machine_->adapter().text_mode();
  if (hide != pointer_hidden_ || !pointer_set_) hide_pointer_over_canvas(hide);
  pointer_hidden_ = hide;
  pointer_set_ = true;
}

bool WebHost::write_snapshot(const std::string& path, std::string& error) {
  // The canvas as it shows the machine now, saved from the canvas itself.
  machine_->render(*frame_);
  return write_png(*frame_, path, PngShape{}, error);
}

}  // namespace host::web
