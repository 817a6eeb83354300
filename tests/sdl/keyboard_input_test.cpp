// The host's key and text events as the machine's BIOS sees them: the character comes from the
// layout the user types on, the scan code from the US key for that character; Ctrl and Alt
// give the BIOS's words; the keypad follows NumLock; text that a key already typed is not
// typed twice; letting go releases, and losing the focus releases everything.
#include "host/sdl/keyboard_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/common/utf8.h"
#include "host/sdl/key_translation.h"
#include "pc/machine.h"
#include "tests/pc/support/test_host.h"

namespace host::sdl {
namespace {

// One host event for run() to play. A text step uses only the text field; down and up steps use
// the key fields and leave text null.
struct Step {
  enum class Kind { down, up, text } kind;
  // The position of the key on a US keyboard, while sym is what the user's layout puts there. The
  // cases let the two differ to act out other layouts: SDL_SCANCODE_Q with 'a' is the AZERTY A
  // key.
  SDL_Scancode key = SDL_SCANCODE_UNKNOWN;
  SDL_Keycode sym = SDLK_UNKNOWN;
  uint16_t mod = KMOD_NONE;
  const char* text = nullptr;
};

// A down step carries no text, so a case for a printable character adds a text step after it, as
// SDL reports the two separately.
Step down(SDL_Scancode key, SDL_Keycode sym, uint16_t mod = KMOD_NONE) { return Step{Step::Kind::down, key, sym, mod}; }
Step up(SDL_Scancode key, SDL_Keycode sym) { return Step{Step::Kind::up, key, sym}; }
Step text(const char* t) { return Step{Step::Kind::text, SDL_SCANCODE_UNKNOWN, SDLK_UNKNOWN, KMOD_NONE, t}; }

class KeyboardInputTest : public ::testing::Test {
 protected:
  // Calls KeyboardInput directly, without SDL's event queue. The event starts zeroed, so fields
  // not set here, such as the window, are 0; repeat has no effect on a text step.
  void run(const Step& step, bool repeat = false) {
    SDL_KeyboardEvent event{};
    event.keysym.scancode = step.key;
    event.keysym.sym = step.sym;
    event.keysym.mod = step.mod;
    event.repeat = repeat ? 1 : 0;
    switch (step.kind) {
      case Step::Kind::down: input.key_down(event); break;
      case Step::Kind::up: input.key_up(event); break;
      case Step::Kind::text: input.text(step.text); break;
    }
  }
  // Empties the machine's key buffer and returns what was in it, so a second call sees only newer
  // keys; some tests call it just to discard. In each word the high byte is the scan code and the
  // low byte the character: 0x1E61 is scan code 0x1E with 'a' (0x61).
  std::vector<uint16_t> typed() {
    std::vector<uint16_t> words;
    uint16_t word = 0;
    while (machine.keyboard().peek(word)) words.push_back(machine.keyboard().read());
    return words;
  }
  uint8_t flags() { return machine.keyboard().shift_flags(); }

  // The order of these three matters: machine is built on host and input on the machine's
  // keyboard, and members are built from top to bottom and destroyed in reverse.
  pc::test::TestHost host;
  pc::Machine machine{pc::MachineConfig{}, host};
  KeyboardInput input{machine.keyboard()};
};

// One row of the table: the flags set before the steps, the steps, and the full list of words they
// must leave. An extra word fails the row just as a missing one does.
struct LockCase {
  const char* what;
  uint8_t lock_flags;
  std::vector<Step> steps;
  std::vector<uint16_t> words;
};

TEST_F(KeyboardInputTest, KeysGiveTheBiosWords) {
  const uint16_t lalt = KMOD_LALT;
  const uint16_t lctrl = KMOD_LCTRL;
  const uint16_t lshift = KMOD_LSHIFT;
  const uint8_t num = pc::shift_flag::num_lock;
  // Characters are in code page 437. AltGr+0 typing '@' gives 0x0340: '@' is 0x40 and sits on the
  // US 2 key, scan code 0x03, whatever key was pressed. No US key has e-circumflex (0x88), so it
  // keeps the scan code of the E key that completed it, 0x12, and gives 0x1288.
  const std::vector<LockCase> cases = {
      {"US a", 0, {down(SDL_SCANCODE_A, 'a'), text("a"), up(SDL_SCANCODE_A, 'a')}, {0x1E61}},
      {"AZERTY a, on the US Q key", 0, {down(SDL_SCANCODE_Q, 'a'), text("a")}, {0x1E61}},
      {"QWERTZ z, on the US Y key", 0, {down(SDL_SCANCODE_Y, 'z'), text("z")}, {0x2C7A}},
      {"Shift+a", 0,
       {down(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT), down(SDL_SCANCODE_A, 'a', lshift), text("A")}, {0x1E41}},
      {"AZERTY Shift+& is 1", 0,
       {down(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT), down(SDL_SCANCODE_1, '&', lshift), text("1")}, {0x0231}},
      {"AZERTY e-acute keeps its key's scan code", 0, {down(SDL_SCANCODE_2, 0xE9), text("\xC3\xA9")}, {0x0382}},
      {"AltGr gives the layout's character", 0,
       {down(SDL_SCANCODE_RALT, SDLK_RALT), down(SDL_SCANCODE_0, 0xE0, KMOD_RALT), text("@")}, {0x0340}},
      {"dead key then e", 0, {down(SDL_SCANCODE_LEFTBRACKET, '^'), down(SDL_SCANCODE_E, 'e'), text("\xC3\xAA")},
       {0x1288}},
      {"text with no key", 0, {text("ab")}, {0x1E61, 0x3062}},
      {"Ctrl+a", 0, {down(SDL_SCANCODE_LCTRL, SDLK_LCTRL), down(SDL_SCANCODE_A, 'a', lctrl)}, {0x1E01}},
      {"AZERTY Ctrl+q is on the US A key", 0,
       {down(SDL_SCANCODE_LCTRL, SDLK_LCTRL), down(SDL_SCANCODE_A, 'q', lctrl)}, {0x1011}},
      {"Alt+a, text swallowed", 0,
       {down(SDL_SCANCODE_LALT, SDLK_LALT), down(SDL_SCANCODE_A, 'a', lalt), text("a")}, {0x1E00}},
      {"Alt+1", 0, {down(SDL_SCANCODE_LALT, SDLK_LALT), down(SDL_SCANCODE_1, '1', lalt), text("1")}, {0x7800}},
      {"Enter", 0, {down(SDL_SCANCODE_RETURN, SDLK_RETURN)}, {0x1C0D}},
      {"Esc", 0, {down(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE)}, {0x011B}},
      {"Backspace", 0, {down(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE)}, {0x0E08}},
      {"up arrow", 0, {down(SDL_SCANCODE_UP, SDLK_UP)}, {0x4800}},
      {"F1", 0, {down(SDL_SCANCODE_F1, SDLK_F1)}, {0x3B00}},
      {"Shift+F1", 0, {down(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT), down(SDL_SCANCODE_F1, SDLK_F1, lshift)}, {0x5400}},
      {"Alt+F10", 0, {down(SDL_SCANCODE_LALT, SDLK_LALT), down(SDL_SCANCODE_F10, SDLK_F10, lalt)}, {0x7100}},
      {"Shift+Tab", 0, {down(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT), down(SDL_SCANCODE_TAB, SDLK_TAB, lshift)}, {0x0F00}},
      {"Ctrl+Right", 0, {down(SDL_SCANCODE_RCTRL, SDLK_RCTRL), down(SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_RCTRL)},
       {0x7400}},
      {"keypad 7 under NumLock, its text swallowed", num, {down(SDL_SCANCODE_KP_7, SDLK_KP_7), text("7")}, {0x4737}},
      {"keypad 7 without NumLock is Home", 0, {down(SDL_SCANCODE_KP_7, SDLK_KP_7)}, {0x4700}},
      {"Shift+keypad 7 under NumLock is Home", num,
       {down(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT), down(SDL_SCANCODE_KP_7, SDLK_KP_7, lshift)}, {0x4700}},
      {"keypad minus", 0, {down(SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS), text("-")}, {0x4A2D}},
      {"space", 0, {down(SDL_SCANCODE_SPACE, ' '), text(" ")}, {0x3920}},
      {"a key the machine lacks", 0, {down(SDL_SCANCODE_LGUI, SDLK_LGUI)}, {}},
  };
  for (const LockCase& c : cases) {
    // All rows share one machine and most never let their keys go, so the held keys are released
    // first, then the row's flags are set and leftover words dropped. Otherwise the Shift of one
    // row would still be down in the next.
    input.release_all();
    machine.keyboard().set_shift_flags(c.lock_flags);
    typed();
    for (const Step& step : c.steps) run(step);
    // EXPECT rather than ASSERT lets the remaining rows run after a failure; the label tells which
    // row it was.
    EXPECT_EQ(typed(), c.words) << c.what;
  }
}

TEST_F(KeyboardInputTest, HostRepeatsAreIgnoredAndTheMachineRepeatsAHeldKey) {
  run(down(SDL_SCANCODE_Q, 'a'));
  run(text("a"));
  // Five host repeats with no text between them must add nothing to the one word already typed.
  for (int i = 0; i < 5; ++i) run(down(SDL_SCANCODE_Q, 'a'), true);
  EXPECT_EQ(typed(), (std::vector<uint16_t>{0x1E61}));
  // The first repeat falls due after the delay and two more follow an interval apart, which makes
  // three words.
  host.advance_us(pc::Keyboard::repeat_delay_us + 2 * pc::Keyboard::repeat_interval_us);
  EXPECT_EQ(typed().size(), 3u);  // the machine's own repeat while the host key is down
  run(up(SDL_SCANCODE_Q, 'a'));
  // Ten intervals would bring further words if the key still counted as held.
  host.advance_us(10 * pc::Keyboard::repeat_interval_us);
  EXPECT_TRUE(typed().empty());
}

TEST_F(KeyboardInputTest, ModifiersLiveInTheFlagsWhileEitherKeyIsHeld) {
  run(down(SDL_SCANCODE_LCTRL, SDLK_LCTRL));
  run(down(SDL_SCANCODE_RCTRL, SDLK_RCTRL));
  // Both Ctrl keys share the flag tested here, so letting one go must not clear it while the other
  // is down.
  run(up(SDL_SCANCODE_LCTRL, SDLK_LCTRL));
  EXPECT_NE(flags() & pc::shift_flag::ctrl, 0);
  run(up(SDL_SCANCODE_RCTRL, SDLK_RCTRL));
  EXPECT_EQ(flags() & pc::shift_flag::ctrl, 0);

  run(down(SDL_SCANCODE_RSHIFT, SDLK_RSHIFT));
  // Shift has a bit for each side. Masking with both shows that the right key sets its own bit and
  // leaves the left one clear.
  EXPECT_EQ(flags() & (pc::shift_flag::left_shift | pc::shift_flag::right_shift), pc::shift_flag::right_shift);
  run(up(SDL_SCANCODE_RSHIFT, SDLK_RSHIFT));
  EXPECT_EQ(flags() & pc::shift_flag::right_shift, 0);
}

TEST_F(KeyboardInputTest, LosingTheFocusReleasesEverything) {
  run(down(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT));
  run(down(SDL_SCANCODE_LALT, SDLK_LALT));
  run(down(SDL_SCANCODE_A, 'a'));
  run(text("A"));
  input.release_all();
  EXPECT_EQ(flags() & (pc::shift_flag::left_shift | pc::shift_flag::alt), 0);
  // Drops the letter typed before the release, so that the check below can only see repeats.
  typed();
  // Twice the delay is time enough for a key still held to have started repeating.
  host.advance_us(2 * pc::Keyboard::repeat_delay_us);
  EXPECT_TRUE(typed().empty()) << "the held key stopped repeating";
  // Keys that come back up after the focus returns change nothing.
  run(up(SDL_SCANCODE_A, 'a'));
  run(up(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT));
  EXPECT_EQ(flags() & pc::shift_flag::left_shift, 0);
}

TEST_F(KeyboardInputTest, LockFlagsFollowTheHost) {
  // Caps Lock is on here but off in the host state passed next, so the sync has to clear a lock as
  // well as set two. Left Shift is no lock and must survive.
  machine.keyboard().set_shift_flags(pc::shift_flag::caps_lock | pc::shift_flag::left_shift);
  // The cast is needed because combining two enumerators with | gives an int, which C++ does not
  // turn back into the enum by itself.
  input.sync_locks(static_cast<SDL_Keymod>(KMOD_NUM | KMOD_SCROLL));
  EXPECT_EQ(flags(), pc::shift_flag::num_lock | pc::shift_flag::scroll_lock | pc::shift_flag::left_shift);
  // NumLock is on after the sync, so pressing its key switches it off.
  run(down(SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR));
  EXPECT_EQ(flags() & pc::shift_flag::num_lock, 0);
}

TEST(KeyTranslation, TypedCharactersBecomeCodePage437Strokes) {
  struct CharCase {
    uint32_t code_point;
    // Scan code of the key the character was typed on, or nothing if no key is known.
    std::optional<uint8_t> position;
    // The expected scan code and character as one word; empty means that the character gives no
    // stroke at all.
    std::optional<uint16_t> word;
  };
  const CharCase cases[] = {
      {'A', std::nullopt, 0x1E41},  // a US character: the US key, wherever it was typed
      {'A', 0x10, 0x1E41},
      {0xE9, 0x03, 0x0382},         // not on a US key: the key it was typed on
      {0xDF, 0x0C, 0x0CE1},
      {0xA3, std::nullopt, 0x009C}, // from an input method: no key
      {'\t', std::nullopt, std::nullopt},
      {0x7F, std::nullopt, std::nullopt},
      {0x20AC, 0x12, std::nullopt}, // not in the code page
  };
  for (const CharCase& c : cases) {
    const std::optional<pc::KeyStroke> stroke = text_stroke(c.code_point, c.position);
    // ASSERT, since the comparison below dereferences c.word, which must not be done when it is
    // empty.
    ASSERT_EQ(stroke.has_value(), c.word.has_value()) << c.code_point;
    if (stroke) {
      EXPECT_EQ((stroke->scan << 8) | stroke->character, *c.word) << c.code_point;
    }
  }
}

TEST(KeyTranslation, Utf8IsDecodedAndMalformedBytesSkipped) {
  using host::utf8_code_points;
  using Points = std::vector<char32_t>;
  // Sequences of one, two, three and four bytes in a row.
  EXPECT_EQ(utf8_code_points("a\xC3\xA9\xE2\x96\x91\xF0\x9F\x98\x80"), (Points{'a', 0xE9, 0x2591, 0x1F600}));
  // A continuation byte with no lead and a lead byte cut off by the end of the string both vanish;
  // the x between them stays.
  EXPECT_EQ(utf8_code_points("\x80x\xC3"), (Points{'x'}));
  // 0xE2 needs two continuation bytes, but 0x28 is not one. Only the lead is dropped and 0x28 is
  // read afresh as '('; then 0xA1 is a stray continuation byte and is skipped.
  EXPECT_EQ(utf8_code_points("\xE2\x28\xA1y"), (Points{'(', 'y'}));
  // Overlong forms of '/' and of U+00E9, a surrogate, and a value past U+10FFFF are refused.
  EXPECT_EQ(utf8_code_points("\xC0\xAF" "a" "\xE0\x83\xA9" "b" "\xED\xA0\x80" "c" "\xF4\x90\x80\x80"),
            (Points{'a', 'b', 'c'}));
  EXPECT_EQ(host::utf8_single_code_point("\xC3\xA9"), char32_t{0xE9});
  EXPECT_FALSE(host::utf8_single_code_point("\xC1\x81"));  // an overlong 'A'
  // Two code points are refused too: the result has a value only for exactly one.
  EXPECT_FALSE(host::utf8_single_code_point("ab"));
}

}  // namespace
}  // namespace host::sdl
