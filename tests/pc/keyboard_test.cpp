// The BIOS keyboard buffer, key repeat, the DOS console's extended keys and the key names.
#include <gtest/gtest.h>

#include "services/bios.h"
#include "services/dos.h"
#include "support/machine_fixture.h"

namespace pc {
namespace {

// Presses and releases keys on an emulated machine's Keyboard, then reads the results through the
// BIOS and DOS calls, the shift flags and the key-name lookup. The tests that touch a machine
// build a MachineFixture first, because it makes that machine the current one the free functions
// act on. A buffered key is one word, scan code in the high byte and character in the low byte.
// Time is virtual, so the repeat test moves the host's clock by hand.
TEST(KeyboardBuffer, HoldsFifteenKeysAndDropsTheRest) {
  test::MachineFixture f;
  for (int i = 0; i < 20; ++i) {
    f.machine.keyboard().press(KeyStroke{0x1E, static_cast<uint8_t>('a' + i)});
    // Without the release the key would count as held, and repeats could mix with the presses
    // being counted.
    f.machine.keyboard().release(0x1E);
  }
  int count = 0;
  uint16_t word = 0;
  while (bios_key_peek(word)) {
    // The oldest keys survive: 'a' (0x1E61) to 'o' (0x1E6F) come back in order, while 'p' to 't'
    // are dropped.
    EXPECT_EQ(bios_key_read(), 0x1E00 | ('a' + count));
    ++count;
  }
  EXPECT_EQ(count, 15);
}

TEST(KeyboardBuffer, PeekLeavesTheKeyAndReadRemovesIt) {
  test::MachineFixture f;
  f.machine.keyboard().press(KeyStroke{0x3B, 0});
  uint16_t word = 0;
  ASSERT_TRUE(bios_key_peek(word));
  EXPECT_EQ(word, 0x3B00);
  ASSERT_TRUE(bios_key_peek(word));
  EXPECT_EQ(bios_key_read(), 0x3B00);
  EXPECT_FALSE(bios_key_peek(word));
}

TEST(KeyboardRepeat, HeldKeyRepeatsAfterHalfASecondThenTenASecond) {
  test::MachineFixture f;
  f.machine.keyboard().press(KeyStroke{0x1E, 'a'});
  f.host.advance_us(450000);
  int keys = 0;
  uint16_t word = 0;
  while (bios_key_peek(word)) {
    bios_key_read();
    ++keys;
  }
  // The peeks themselves let a little time pass, but not the 500 ms to the first repeat.
  EXPECT_EQ(keys, 1);
  f.host.advance_us(400000);  // about 850 ms held: repeats at 500, 600, 700 and 800 ms
  while (bios_key_peek(word)) {
    bios_key_read();
    ++keys;
  }
  // The count runs on from the first loop: one press plus four repeats.
  EXPECT_EQ(keys, 5);
  f.machine.keyboard().release(0x1E);
  // A full second would bring more repeats if the release had not ended them.
  f.host.advance_us(1000000);
  EXPECT_FALSE(bios_key_peek(word));
}

TEST(DosConsole, ExtendedKeyReadsAsZeroThenScanCode) {
  test::MachineFixture f;
  f.machine.keyboard().press(KeyStroke{0x48, 0});
  f.machine.keyboard().press(KeyStroke{0x1E, 'a'});
  ASSERT_TRUE(dos_key_ready());
  EXPECT_EQ(dos_read_key(), 0);
  // The scan code is still owed after the zero, so the console must report ready between the two
  // halves of one key.
  ASSERT_TRUE(dos_key_ready());
  EXPECT_EQ(dos_read_key(), 0x48);
  EXPECT_EQ(dos_read_key(), 'a');
  EXPECT_FALSE(dos_key_ready());
}

TEST(KeyboardFlags, ShiftIsHeldAndLocksToggle) {
  test::MachineFixture f;
  Keyboard& k = f.machine.keyboard();
  k.press(KeyStroke{scan::left_shift, 0});
  EXPECT_EQ(bios_shift_flags() & shift_flag::left_shift, shift_flag::left_shift);
  k.release(scan::left_shift);
  EXPECT_EQ(bios_shift_flags() & shift_flag::left_shift, 0);
  k.press(KeyStroke{scan::num_lock, 0});
  k.release(scan::num_lock);
  // The lock outlasts its release, unlike shift above.
  EXPECT_EQ(bios_shift_flags() & shift_flag::num_lock, shift_flag::num_lock);
  uint16_t word = 0;
  EXPECT_FALSE(bios_key_peek(word));  // modifiers put nothing in the buffer
}

struct NamedKeyCase {
  const char* name;
  // Shift state handed to the lookup. It decides the keypad digits: "kp8" has character 0 without
  // Num Lock and '8' with it.
  uint8_t flags;
  uint8_t scan;
  uint8_t character;
};

class KeyNames : public ::testing::TestWithParam<NamedKeyCase> {};

TEST_P(KeyNames, GiveScanCodeAndCharacter) {
  const NamedKeyCase& c = GetParam();
  std::optional<KeyStroke> key = key_from_name(c.name, c.flags);
  ASSERT_TRUE(key.has_value()) << c.name;
  EXPECT_EQ(key->scan, c.scan) << c.name;
  EXPECT_EQ(key->character, c.character) << c.name;
}

// Key names match in mixed case ("ESC", "f1", "pgdn"), but a single letter keeps its case: "a" and
// "A" share scan code 0x1E and differ in character.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyNames,
    ::testing::Values(NamedKeyCase{"a", 0, 0x1E, 'a'}, NamedKeyCase{"A", 0, 0x1E, 'A'},
                      NamedKeyCase{"Enter", 0, 0x1C, 0x0D}, NamedKeyCase{"ESC", 0, 0x01, 0x1B},
                      NamedKeyCase{"f1", 0, 0x3B, 0}, NamedKeyCase{"F10", 0, 0x44, 0},
                      NamedKeyCase{"pgdn", 0, 0x51, 0}, NamedKeyCase{"+", 0, 0x0D, '+'},
                      NamedKeyCase{"{", 0, 0x1A, '{'}, NamedKeyCase{"kp8", 0, 0x48, 0},
                      NamedKeyCase{"kp8", shift_flag::num_lock, 0x48, '8'},
                      NamedKeyCase{"kp.", shift_flag::num_lock, 0x53, '.'},
                      NamedKeyCase{"kp+", 0, 0x4E, '+'}, NamedKeyCase{"space", 0, 0x39, ' '}));

TEST(KeyNames, UnknownNamesAreRefused) {
  // A valid start is not enough: trailing text, a bare keypad prefix and a control character all
  // give no key.
  EXPECT_FALSE(key_from_name("f11x", 0).has_value());
  EXPECT_FALSE(key_from_name("kp", 0).has_value());
  EXPECT_FALSE(key_from_name("\x01", 0).has_value());
}

}  // namespace
}  // namespace pc
