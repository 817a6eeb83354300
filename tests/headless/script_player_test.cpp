// The one meaning of a script's commands, which the headless host plays on its virtual clock and
// the window and the page against the real clock: what each command does to the machine (the
// words the keyboard BIOS holds, the shift flags, the mouse), when each falls due, and what a
// script played late still does in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/common/script_player.h"
#include "host/headless/script.h"
#include "pc/machine.h"

namespace host::test {
namespace {

// A machine whose clock the test sets.
class StillHost final : public pc::Host {
 public:
  uint64_t now_us() override { return t_us; }
  void wait_until(uint64_t deadline_us) override { t_us = std::max(t_us, deadline_us); }
  void idle() override {}
  uint64_t t_us = 0;
};

// What the script asked of the host beyond the machine, each with the machine time it came at.
class Record final : public ScriptOutputs {
 public:
  explicit Record(const uint64_t& now_us) : now_us_(now_us) {}
  void snap(const std::string& name) override { lines.push_back("snap " + name + " " + at()); }
  void mark(const std::string& text) override { lines.push_back("mark " + text + " " + at()); }
  void script_problem(const std::string& what) override { lines.push_back(what); }
  std::vector<std::string> lines;

 private:
  std::string at() const { return std::to_string(now_us_ / 1000) + " ms"; }
  const uint64_t& now_us_;
};

std::vector<headless::Command> parsed(const std::string& text) {
  std::string error;
  std::optional<std::vector<headless::Command>> script = headless::parse_script(text, error);
  EXPECT_TRUE(script.has_value()) << error;
  return script.value_or(std::vector<headless::Command>{});
}

// A machine, its clock and the record of a script played on it.
struct Bench {
  Bench() : machine(pc::MachineConfig{}, host) {}

  // Runs the whole script, each thing at the moment it falls due.
  void play(ScriptPlayer& player) {
    for (uint64_t due = player.next_due_us(); due != ScriptPlayer::nothing_due; due = player.next_due_us()) {
      host.t_us = due;
      player.run_due(machine, due, record);
    }
  }
  bool run_due(ScriptPlayer& player, uint64_t now_us) {
    host.t_us = now_us;
    return player.run_due(machine, now_us, record);
  }

  // The words the keyboard BIOS holds, taken out of its buffer.
  std::vector<uint16_t> buffered_words() {
    std::vector<uint16_t> words;
    uint16_t word = 0;
    while (machine.keyboard().peek(word)) words.push_back(machine.keyboard().read());
    return words;
  }
  uint16_t buttons() { return machine.mouse().state().buttons; }

  StillHost host;
  pc::Machine machine;
  Record record{host.t_us};
};

struct CommandCase {
  const char* script;
  std::vector<uint16_t> words;  // in the keyboard BIOS's buffer after it
  bool num_lock;
  int16_t x, y;                 // the pointer after it
  uint16_t buttons;
};

TEST(ScriptPlayer, EachCommandDoesToTheMachineWhatItSays) {
  const CommandCase cases[] = {
      {"key a B enter f1", {0x1E61, 0x3042, 0x1C0D, 0x3B00}, false, 320, 100, 0},
      {"type Hi!", {0x2348, 0x1769, 0x0221}, false, 320, 100, 0},
      // A held Shift gives F1 its shifted word (a letter is the one the script names).
      {"hold shift\nkey f1\nrelease shift\nkey f1", {0x5400, 0x3B00}, false, 320, 100, 0},
      {"numlock on\nkey kp8", {0x4838}, true, 320, 100, 0},
      {"numlock on\nnumlock off\nkey kp8", {0x4800}, false, 320, 100, 0},
      {"mouse 100 50", {}, false, 100, 50, 0},
      // 8 mickeys are 8 pixels across and 4 down.
      {"mouse 100 50\nmove 16 32", {}, false, 116, 66, 0},
      {"press left", {}, false, 320, 100, 1},
      {"press right\npress left\nrelease right", {}, false, 320, 100, 1},
      // A click is let go 50 ms later, by itself.
      {"click right 10 20", {}, false, 10, 20, 0},
      {"wait 100\nsnap a\nmark b", {}, false, 320, 100, 0},
  };
  for (const CommandCase& c : cases) {
    Bench b;
    ScriptPlayer player(parsed(c.script), 0);
    b.play(player);
    EXPECT_EQ(b.buffered_words(), c.words) << c.script;
    EXPECT_EQ((b.machine.keyboard().shift_flags() & pc::shift_flag::num_lock) != 0, c.num_lock) << c.script;
    const pc::MouseState mouse = b.machine.mouse().state();
    EXPECT_EQ(mouse.x, c.x) << c.script;
    EXPECT_EQ(mouse.y, c.y) << c.script;
    EXPECT_EQ(mouse.buttons, c.buttons) << c.script;
    EXPECT_TRUE(player.over(b.host.t_us)) << c.script;
  }
}

TEST(ScriptPlayer, CommandsFallDueAtTheScriptsTimes) {
  Bench b;
  ScriptPlayer player(parsed("wait 100\nsnap a\nclick left\nsnap b\nwait 20\nmark m\nkey x\nwait 30\n"), 1'000'000);
  // What falls due at each moment, and whether it gave the program input.
  EXPECT_EQ(player.next_due_us(), 1'000'000u);
  EXPECT_FALSE(b.run_due(player, 1'000'000));  // the wait
  EXPECT_EQ(player.next_due_us(), 1'100'000u);
  EXPECT_FALSE(b.run_due(player, 1'099'999)) << "nothing is due before its time";
  EXPECT_TRUE(b.run_due(player, 1'100'000));  // snap a, then the click
  EXPECT_EQ(b.buttons(), 1);
  EXPECT_EQ(player.next_due_us(), 1'150'000u);
  EXPECT_TRUE(b.run_due(player, 1'150'000));  // the click let go, snap b, the wait
  EXPECT_EQ(b.buttons(), 0);
  EXPECT_EQ(player.next_due_us(), 1'170'000u);
  EXPECT_TRUE(b.run_due(player, 1'170'000));  // the mark, the key, the last wait
  EXPECT_EQ(player.next_due_us(), ScriptPlayer::nothing_due);
  EXPECT_FALSE(player.over(1'199'999)) << "the last wait is part of the script";
  EXPECT_TRUE(player.over(1'200'000));
  EXPECT_EQ(b.record.lines, (std::vector<std::string>{"snap a 1100 ms", "snap b 1150 ms", "mark m 1170 ms"}));
  EXPECT_EQ(b.buffered_words(), std::vector<uint16_t>{0x2D78});
}

TEST(ScriptPlayer, AScriptPlayedLateDoesInOrderWhatFellDueAndKeepsTheScriptsTimes) {
  // A real-time host may come to the script late: what fell due meanwhile is done at once, in
  // order, and what comes after keeps the script's times.
  Bench b;
  ScriptPlayer player(parsed("wait 100\nsnap a\nclick left\nkey b\nwait 400\nsnap c\n"), 0);
  EXPECT_TRUE(b.run_due(player, 300'000));
  EXPECT_EQ(b.record.lines, std::vector<std::string>{"snap a 300 ms"});
  EXPECT_EQ(b.buffered_words(), std::vector<uint16_t>{0x3062});
  // The click is held its 50 ms from when it was made; snap c stays at 100 + 50 + 400 ms.
  EXPECT_EQ(b.buttons(), 1);
  EXPECT_EQ(player.next_due_us(), 350'000u);
  b.run_due(player, 350'000);
  EXPECT_EQ(b.buttons(), 0);
  EXPECT_EQ(player.next_due_us(), 550'000u);
}

TEST(ScriptPlayer, AButtonPressedAgainIsNotLetGoByAnEarlierClick) {
  // Played late, the press comes before the click's release is due: the button stays down.
  Bench b;
  ScriptPlayer player(parsed("click left\npress left\nwait 1000\n"), 0);
  b.run_due(player, 200'000);
  b.run_due(player, 900'000);
  EXPECT_EQ(b.buttons(), 1);
  EXPECT_EQ(player.next_due_us(), ScriptPlayer::nothing_due);
}

TEST(ScriptPlayer, WhatCannotBeDoneIsToldAndTheRestIsDone) {
  // Commands made without the parser, which refuses these.
  headless::Command key{headless::CommandKind::key, 1, {"a", "nosuchkey", "b"}, {}};
  headless::Command type{headless::CommandKind::type, 2, {}, "c\x01"};
  Bench b;
  ScriptPlayer player({key, type}, 0);
  b.run_due(player, 0);
  EXPECT_EQ(b.record.lines, (std::vector<std::string>{"unknown key nosuchkey", "cannot type \x01"}));
  EXPECT_EQ(b.buffered_words(), (std::vector<uint16_t>{0x1E61, 0x3062, 0x2E63}));
}

}  // namespace
}  // namespace host::test
