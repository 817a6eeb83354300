// A script's commands carried out on the machine at their times, on any host's clock.
#include "host/common/script_player.h"

#include <algorithm>
#include <optional>

namespace host {

namespace {

// Plays a script against the host's clock. The script keeps its own time, which only a wait or a
// click moves on; run_due first lets go of finished clicks, then carries out commands through
// apply until that time passes the host's. next_due_us tells the host when to call again, and over
// when the script has ended. Sums stop at UINT64_MAX, so a long wait cannot wrap round to an early
// time.
uint64_t saturating_add(uint64_t a, uint64_t b) { return b > UINT64_MAX - a ? UINT64_MAX : a + b; }

void press_and_release(pc::Keyboard& keyboard, const pc::KeyStroke& key) {
  keyboard.press(key);
  keyboard.release(key.scan);
}

}  // namespace

ScriptPlayer::ScriptPlayer(std::vector<headless::Command> script, uint64_t start_us)
    : script_(std::move(script)), script_time_us_(start_us) {}

uint64_t ScriptPlayer::next_due_us() const {
  // Once the last command has run, only pending releases count: a closing wait is not reported
  // here, though over still holds out for it.
  uint64_t due = next_ < script_.size() ? script_time_us_ : nothing_due;
  if (std::optional<uint64_t> release = releases_.first_due(nothing_due)) due = std::min(due, *release);
  return due;
}

bool ScriptPlayer::over(uint64_t now_us) const {
  return next_ >= script_.size() && releases_.empty() && now_us >= script_time_us_;
}

bool ScriptPlayer::run_due(pc::Machine& machine, uint64_t now_us, ScriptOutputs& outputs) {
  bool input = false;
  // A click's release and the command after it fall due together when played on time, so the
  // button must go up first.
  if (releases_.first_due(now_us)) {
    releases_.release_due(now_us, machine.mouse());
    input = true;
  }
  while (next_ < script_.size() && script_time_us_ <= now_us) {
    const headless::Command& c = script_[next_++];
    // apply stands left of the || so that it runs even when input is already true.
    input = apply(machine, c, now_us, outputs) || input;
  }
  return input;
}

bool ScriptPlayer::apply(pc::Machine& machine, const headless::Command& c, uint64_t now_us,
                         ScriptOutputs& outputs) {
  pc::Keyboard& keyboard = machine.keyboard();
  pc::MouseDriver& mouse = machine.mouse();
  using headless::CommandKind;
  switch (c.kind) {
    case CommandKind::key:
      for (const std::string& name : c.words) {
        // The shift flags are read again for each name, as an earlier key may have changed them.
        if (std::optional<pc::KeyStroke> key = pc::key_from_name(name, keyboard.shift_flags())) {
          press_and_release(keyboard, *key);
        } else {
          outputs.script_problem("unknown key " + name);
        }
      }
      return true;
    case CommandKind::type:
      for (char ch : c.text) {
        if (std::optional<pc::KeyStroke> key = pc::key_from_char(ch)) {
          press_and_release(keyboard, *key);
        } else {
          outputs.script_problem(std::string("cannot type ") + ch);
        }
      }
      return true;
    case CommandKind::hold:
    case CommandKind::release: {
      // The command must carry at least one word.
      std::optional<pc::KeyStroke> key = pc::key_from_name(c.words[0], keyboard.shift_flags());
      if (!key) return false;
      if (c.kind == CommandKind::hold) {
        keyboard.press(*key);
      } else {
        keyboard.release(key->scan);
      }
      return true;
    }
    case CommandKind::numlock: {
      const uint8_t flags = keyboard.shift_flags();
      keyboard.set_shift_flags(c.value != 0 ? static_cast<uint8_t>(flags | pc::shift_flag::num_lock)
                                            : static_cast<uint8_t>(flags & ~pc::shift_flag::num_lock));
      return true;
    }
    case CommandKind::wait:
      // The value is in milliseconds: 250 moves the script's time on by 250000.
      script_time_us_ = saturating_add(script_time_us_, static_cast<uint64_t>(c.value) * 1000);
      return false;
    case CommandKind::mouse:
      mouse.move_to(c.x, c.y);
      return true;
    case CommandKind::move:
      mouse.move_by(c.x, c.y);
      return true;
    case CommandKind::press:
      // Played late, a click's release may still be to come when its button goes down again.
      releases_.cancel(static_cast<uint16_t>(c.value));
      mouse.set_button(static_cast<uint16_t>(c.value), true);
      return true;
    case CommandKind::unpress:
      mouse.set_button(static_cast<uint16_t>(c.value), false);
      return true;
    case CommandKind::click:
      if (c.has_position) mouse.move_to(c.x, c.y);
      mouse.set_button(static_cast<uint16_t>(c.value), true);
      // The hold counts from now, so a late click still lasts its full length, while the script's
      // time moves on from when the click was due. Due at 1000 and played at 1500, it ends at 1500
      // + click_hold_us, but the next command is due at 1000 + click_hold_us.
      releases_.release_at(static_cast<uint16_t>(c.value), now_us + click_hold_us);
      script_time_us_ = saturating_add(script_time_us_, click_hold_us);
      return true;
    case CommandKind::snap:
      outputs.snap(c.text);
      // A snapshot gives the program nothing new to see, so it is not input.
      return false;
    case CommandKind::mark:
      outputs.mark(c.text);
      return false;
  }
  return false;
}

}  // namespace host
