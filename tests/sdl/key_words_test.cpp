// One keyboard BIOS for every host: the same key held with Shift, Ctrl or Alt gives the same word
// in the window (its SDL key events), in the page (its KeyboardEvent code and key) and in the
// headless host (a script's hold and key), and it is the word a PC's BIOS gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/sdl/keyboard_input.h"
#include "host/web/web_keys.h"
#include "pc/machine.h"
#include "tests/pc/support/test_host.h"

namespace host::test {
namespace {

// Sends each chord of a table through three ways into the same emulated keyboard (SDL events, page
// key events, a script's named keys) and checks that each leaves exactly the expected word to be
// read. The three take turns on one machine, so each must release its keys and have its words
// drained by typed() before the next begins; a modifier left down could change the next result.
// The other tests cover a chord that gives no word, repeat while a key is held, and AltGr.
enum class Modifier { shift, ctrl, alt };

struct KeyWordCase {
  const char* what;
  Modifier modifier;
  // The key in each host's terms.
  SDL_Scancode sdl_key;
  SDL_Keycode sdl_sym;
  const char* web_code;
  const char* web_key;
  const char* script_name;
  // High byte scan code, low byte character: Ctrl+a is 0x1E01, scan code 0x1E and character 1.
  // With a low byte of 0 the high byte can be a code for the chord instead: Shift+F1 has 0x54,
  // though the key's own scan code is 0x3B.
  uint16_t word;
};

const KeyWordCase key_word_cases[] = {
    {"Shift+F1", Modifier::shift, SDL_SCANCODE_F1, SDLK_F1, "F1", "F1", "f1", 0x5400},
    {"Ctrl+F1", Modifier::ctrl, SDL_SCANCODE_F1, SDLK_F1, "F1", "F1", "f1", 0x5E00},
    {"Alt+F4", Modifier::alt, SDL_SCANCODE_F4, SDLK_F4, "F4", "F4", "f4", 0x6B00},
    {"Ctrl+Left", Modifier::ctrl, SDL_SCANCODE_LEFT, SDLK_LEFT, "ArrowLeft", "ArrowLeft", "left", 0x7300},
    {"Ctrl+PgDn", Modifier::ctrl, SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, "PageDown", "PageDown", "pgdn", 0x7600},
    {"Shift+Tab", Modifier::shift, SDL_SCANCODE_TAB, SDLK_TAB, "Tab", "Tab", "tab", 0x0F00},
    {"Ctrl+Enter", Modifier::ctrl, SDL_SCANCODE_RETURN, SDLK_RETURN, "Enter", "Enter", "enter", 0x1C0A},
    {"Ctrl+Backspace", Modifier::ctrl, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, "Backspace", "Backspace", "backspace",
     0x0E7F},
    {"Alt+1", Modifier::alt, SDL_SCANCODE_1, '1', "Digit1", "1", "1", 0x7800},
    {"Alt+=", Modifier::alt, SDL_SCANCODE_EQUALS, '=', "Equal", "=", "=", 0x8300},
    {"Alt+a", Modifier::alt, SDL_SCANCODE_A, 'a', "KeyA", "a", "a", 0x1E00},
    {"Ctrl+a", Modifier::ctrl, SDL_SCANCODE_A, 'a', "KeyA", "a", "a", 0x1E01},
    {"Ctrl+[", Modifier::ctrl, SDL_SCANCODE_LEFTBRACKET, '[', "BracketLeft", "[", "[", 0x1A1B},
    {"Ctrl+-", Modifier::ctrl, SDL_SCANCODE_MINUS, '-', "Minus", "-", "-", 0x0C1F},
    {"Shift+Esc", Modifier::shift, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, "Escape", "Escape", "esc", 0x011B},
};

struct ModifierKey {
  SDL_Scancode sdl_key;
  SDL_Keycode sdl_sym;
  uint16_t sdl_mod;
  const char* web_code;
  const char* script_name;
};

ModifierKey modifier_key(Modifier m) {
  switch (m) {
    case Modifier::shift: return {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT, "ShiftLeft", "shift"};
    case Modifier::ctrl: return {SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_LCTRL, "ControlLeft", "ctrl"};
    case Modifier::alt: return {SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT, "AltLeft", "alt"};
  }
  return {};
}

class KeyWords : public ::testing::Test {
 protected:
  // Takes every waiting word and leaves the buffer empty, so a stray extra word fails the
  // comparison at hand and can't leak into the next.
  std::vector<uint16_t> typed() {
    std::vector<uint16_t> words;
    uint16_t word = 0;
    while (machine.keyboard().peek(word)) words.push_back(machine.keyboard().read());
    return words;
  }

  // Has to stand before machine: members are built in the order declared, and machine's
  // constructor is given host_.
  pc::test::TestHost host_;
  pc::Machine machine{pc::MachineConfig{}, host_};
};

// The braces zero every field not set here, repeat among them, so the event looks like a first
// press.
SDL_KeyboardEvent sdl_event(SDL_Scancode key, SDL_Keycode sym, uint16_t mod) {
  SDL_KeyboardEvent event{};
  event.keysym.scancode = key;
  event.keysym.sym = sym;
  event.keysym.mod = mod;
  return event;
}

TEST_F(KeyWords, EveryHostGivesTheBiosWord) {
  for (const KeyWordCase& c : key_word_cases) {
    const ModifierKey m = modifier_key(c.modifier);
    const std::vector<uint16_t> expected{c.word};

    sdl::KeyboardInput window(machine.keyboard());
    window.key_down(sdl_event(m.sdl_key, m.sdl_sym, 0));
    window.key_down(sdl_event(c.sdl_key, c.sdl_sym, m.sdl_mod));
    window.key_up(sdl_event(c.sdl_key, c.sdl_sym, m.sdl_mod));
    window.key_up(sdl_event(m.sdl_key, m.sdl_sym, 0));
    EXPECT_EQ(typed(), expected) << c.what << " in the window";

    web::WebKeys page(machine.keyboard());
    const bool ctrl = c.modifier == Modifier::ctrl;
    const bool alt = c.modifier == Modifier::alt;
    // In a Shift row all three flags are false on both presses, so the held ShiftLeft is the
    // page's only sign of the modifier.
    page.key_down(m.web_code, m.web_code, false, false, false);
    page.key_down(c.web_code, c.web_key, ctrl, alt, false);
    page.key_up(c.web_code);
    page.key_up(m.web_code);
    EXPECT_EQ(typed(), expected) << c.what << " in the page";

    // The headless host's script: hold the modifier, key, release it.
    pc::Keyboard& keyboard = machine.keyboard();
    const pc::KeyStroke modifier = *pc::key_from_name(m.script_name, keyboard.shift_flags());
    keyboard.press(modifier);
    // Looked up after the modifier is pressed, so that shift_flags() is read with it held. The
    // table's names must be ones key_from_name knows, as its result is dereferenced at once.
    const pc::KeyStroke key = *pc::key_from_name(c.script_name, keyboard.shift_flags());
    keyboard.press(key);
    keyboard.release(key.scan);
    keyboard.release(modifier.scan);
    EXPECT_EQ(typed(), expected) << c.what << " in a script";
  }
}

TEST_F(KeyWords, CtrlWithAKeyThatHasNoControlCharacterGivesNothingAndAHeldWordRepeats) {
  pc::Keyboard& keyboard = machine.keyboard();
  keyboard.press(pc::KeyStroke{pc::scan::ctrl, 0});
  keyboard.press(*pc::key_from_char('1'));
  keyboard.release(pc::key_from_char('1')->scan);
  EXPECT_TRUE(typed().empty());
  // Shift+F1 held repeats as Shift+F1, and letting go of F1 ends it.
  keyboard.release(pc::scan::ctrl);
  keyboard.press(pc::KeyStroke{pc::scan::left_shift, 0});
  keyboard.press(pc::KeyStroke{pc::scan::f1, 0});
  // The first word comes with the press, the second when the delay has run out.
  host_.advance_us(pc::Keyboard::repeat_delay_us);
  EXPECT_EQ(typed(), (std::vector<uint16_t>{0x5400, 0x5400}));
  keyboard.release(pc::scan::f1);
  // Ten intervals are time enough for a key still repeating to show; Shift is still down and must
  // give no word by itself.
  host_.advance_us(10 * pc::Keyboard::repeat_interval_us);
  EXPECT_TRUE(typed().empty());
}

TEST_F(KeyWords, AltGrInThePageTypesTheLayoutsCharacter) {
  // Some systems report AltGr as Ctrl and Alt together; others as AltRight alone.
  web::WebKeys page(machine.keyboard());
  page.key_down("ControlLeft", "Control", true, false, false);
  page.key_down("AltRight", "AltGraph", true, true, false);
  page.key_down("Digit2", "@", true, true, false);
  page.key_up("Digit2");
  page.key_up("AltRight");
  page.key_up("ControlLeft");
  page.key_down("AltRight", "AltGraph", false, false, false);
  page.key_down("KeyQ", "@", false, false, false);
  // Both ways give scan code 3 and '@' (0x40), though the second presses KeyQ, whose own scan code
  // is 0x10: the word follows the character, as Shift+2 types it on a US keyboard.
  EXPECT_EQ(typed(), (std::vector<uint16_t>{0x0340, 0x0340}));
}

}  // namespace
}  // namespace host::test
