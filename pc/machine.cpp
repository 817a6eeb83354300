// Assembles the machine, keeps the BIOS tick count and the clock of day, and runs programs on it.
#include "pc/machine.h"

#include <algorithm>
#include <stdexcept>

#include "services/constants.h"

namespace pc {

// run_program and CurrentMachineScope set this and put the earlier value back, so runs and scopes
// can nest.
Machine* detail::current = nullptr;

namespace {

// Where the machine's interrupt vectors point: an IRET for every interrupt nobody serves, and a
// stub that marks the mouse driver's entry when one is installed.
constexpr uint16_t iret_stub_offset = 0xFF53;
constexpr uint16_t mouse_entry_offset = 0xE000;
constexpr uint8_t iret_opcode = 0xCF;
constexpr uint8_t jump_opcode = 0xEB;
constexpr uint8_t mouse_interrupt = 0x33;

// Thrown by dos_exit and caught in run_program, so the program's frames are unwound and their
// destructors run. It has no base class, so a handler for std::exception does not stop it.
struct ProgramExit {
  int status;
};

}  // namespace

int64_t days_since_1980(int year, int month, int day) {
  // Days from civil, shifted so that 1980-01-01 is day 0.
  auto days_from_civil = [](int64_t y, int64_t m, int64_t d) {
    // January and February count as the end of the year before, which puts the leap day last in
    // the year. 1980-01-01 is handled as year 1979, day 306 from 1 March.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. The adjustment makes the division round down for
    // negative years too, so `yoe` stays within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
  };
  // Both terms count from the same origin, so it cancels out: 1980-01-01 itself gives 3652 - 3652
  // = 0.
  return days_from_civil(year, month, day) - days_from_civil(1980, 1, 1);
}

namespace {
// Fills in the date only; the time of day keeps DateTime's defaults until the caller sets it.
DateTime civil_from_days(int64_t days_1980) {
  // Days counted from 0000-03-01, as in days_since_1980's inverse.
  const int64_t z = days_1980 - days_since_1980(1970, 1, 1) + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing by 365. For day 0, `doe` is 138732, which gives year
  // 379 of era 4, day 306, month index 10 from March, and so 1 January 1980.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp + (mp < 10 ? 3 : -9);
  const int64_t y = yoe + era * 400 + (m <= 2);
  DateTime t;
  t.year = static_cast<int>(y);
  t.month = static_cast<int>(m);
  t.day = static_cast<int>(d);
  return t;
}
}  // namespace

// The order matters: Memory needs the adapter, and Keyboard and Dos need Memory, which the
// keyboard writes to at once. The members are declared in the same order, so they are destroyed in
// reverse, users first.
Machine::Machine(const MachineConfig& config, Host& host) : config_(config), host_(host) {
  adapter_ = std::make_unique<VideoAdapter>(config.adapter);
  memory_ = std::make_unique<Memory>(*adapter_);
  timer_ = std::make_unique<Timer>(host_);
  keyboard_ = std::make_unique<Keyboard>(*memory_, host_);
  mouse_ = std::make_unique<MouseDriver>(config.mouse);
  dos_ = std::make_unique<Dos>(config.dos, *memory_, *keyboard_);
  install_vectors(config.mouse);

  const DateTime& t = config.power_on;
  const uint64_t seconds = static_cast<uint64_t>(t.hour * 3600 + t.minute * 60 + t.second);
  // Rounded up, so that the time of day read back from the ticks is the second set.
  power_on_ticks_ = (seconds * ticks_per_day + 86400 - 1) / 86400;
  power_on_days_ = days_since_1980(t.year, t.month, t.day);
  memory_->raw()[low_memory::video_mode] = adapter_->mode();
  // Idling comes first, so that time passing in the host is already in the count written. The hook
  // holds `this`, which works because a Machine cannot be copied or moved.
  memory_->set_tick_hook([this] {
    host_.idle();
    update_tick_count();
  });
  update_tick_count();
}

Machine::~Machine() {
  // Leaves the pointer alone when another machine is current.
  if (detail::current == this) detail::current = nullptr;
}

void Machine::install_vectors(bool mouse) {
  uint8_t* ram = memory_->raw();
  const uint32_t rom = static_cast<uint32_t>(segment::bios_rom) << 4;
  ram[rom + iret_stub_offset] = iret_opcode;
  ram[rom + mouse_entry_offset] = jump_opcode;
  for (uint32_t vector = 0; vector < 256; ++vector) {
    uint16_t offset = iret_stub_offset;
    uint16_t seg = segment::bios_rom;
    // Without a mouse the vector is 0:0. With one it points at a byte that is not an IRET, so a
    // program that checks either can tell whether a driver is there.
    if (vector == mouse_interrupt) {
      offset = mouse ? mouse_entry_offset : 0;
      seg = mouse ? segment::bios_rom : 0;
    }
    // Each vector takes four bytes, offset then segment, low byte first; interrupt 33h sits at CCh
    // to CFh.
    ram[vector * 4] = static_cast<uint8_t>(offset);
    ram[vector * 4 + 1] = static_cast<uint8_t>(offset >> 8);
    ram[vector * 4 + 2] = static_cast<uint8_t>(seg);
    ram[vector * 4 + 3] = static_cast<uint8_t>(seg >> 8);
  }
}

uint8_t Machine::in(uint16_t port) {
  if (timer_->handles_port(port)) return timer_->in(port);
  if (adapter_->handles_port(port)) return adapter_->in(port);
  // A port that no device claims reads as all ones, and out() drops writes to it. The two methods
  // ask the devices in opposite order, so no port may belong to both.
  return 0xFF;
}

void Machine::out(uint16_t port, uint8_t value) {
  // The adapter first: its registers take most of the writes, nearly one for every pixel drawn.
  if (adapter_->handles_port(port)) {
    adapter_->out(port, value);
  } else if (timer_->handles_port(port)) {
    timer_->out(port, value);
  }
}

void Machine::update_tick_count() {
  const uint64_t total = power_on_ticks_ + timer_->channel0_ticks(host_.now_us());
  uint8_t* ram = memory_->raw();
  const uint32_t tick = static_cast<uint32_t>(total % ticks_per_day);
  // Compares whole days, so a midnight is noticed however many ticks passed since the last call.
  // The flag is only set here, never cleared, and several midnights still leave it at 1.
  if (total / ticks_per_day > last_tick_ / ticks_per_day) ram[low_memory::midnight_flag] = 1;
  last_tick_ = total;
  for (int i = 0; i < 4; ++i) ram[low_memory::tick_count + i] = static_cast<uint8_t>(tick >> (8 * i));
}

// Works from the clock, not from the count in memory, so a program that writes the BIOS tick count
// does not change this date. It leaves the midnight flag alone.
DateTime Machine::date_time() {
  const uint64_t total = power_on_ticks_ + timer_->channel0_ticks(host_.now_us());
  DateTime t = civil_from_days(power_on_days_ + static_cast<int64_t>(total / ticks_per_day));
  // Multiplies before dividing to keep the fraction, then rounds down, which undoes the rounding
  // up at power-on. 34200 seconds become 9:30:00.
  const uint64_t seconds = (total % ticks_per_day) * 86400 / ticks_per_day;
  t.hour = static_cast<int>(seconds / 3600);
  t.minute = static_cast<int>(seconds / 60 % 60);
  t.second = static_cast<int>(seconds % 60);
  return t;
}

void Machine::render(Frame& frame) {
  // The adapter draws first, as the pointer goes on top of its picture.
  adapter_->render(frame);
  mouse_->draw_pointer(frame, adapter_->text_mode());
}

void detail::no_current_machine() { throw std::logic_error("no machine is running a program"); }

CurrentMachineScope::CurrentMachineScope(Machine& machine) : previous_(detail::current) { detail::current = &machine; }

CurrentMachineScope::~CurrentMachineScope() { detail::current = previous_; }

std::string text_screen_output(VideoAdapter& adapter) {
  if (!adapter.text_mode()) return {};
  std::string rows[25];
  int first = -1;
  int last = -1;
  for (int r = 0; r < 25; ++r) {
    std::string row = adapter.text_row(r);
    for (char& c : row) {
      // Zero cells count as blanks, so they are trimmed like spaces.
      if (c == 0) c = ' ';
    }
    // In a blank row the search returns npos, and adding 1 wraps to 0, so the whole row is erased.
    row.erase(row.find_last_not_of(' ') + 1);
    if (!row.empty()) {
      if (first < 0) first = r;
      last = r;
    }
    rows[r] = row;
  }
  std::string out;
  // Blank rows between text are kept: text in rows 2 and 4 gives three lines. On a blank screen
  // `first` is still -1 and the loop does not run.
  for (int r = first; r >= 0 && r <= last; ++r) out += rows[r] + "\n";
  return out;
}

ProgramResult run_program(Machine& machine, ProgramMain main, int argc, char** argv) {
  Machine* previous = detail::current;
  detail::current = &machine;
  ProgramResult result;
  try {
    result.exit_status = main(argc, argv);
  } catch (const ProgramExit& e) {
    result.exit_status = e.status;
  } catch (...) {
    // Any other exception goes on to the caller, but the earlier machine must be current again
    // first.
    detail::current = previous;
    throw;
  }
  result.text_output = text_screen_output(machine.adapter());
  detail::current = previous;
  return result;
}

// Does not return to the program; it must run under run_program, which turns the exception into
// the exit status.
void dos_exit(uint8_t exit_code) { throw ProgramExit{exit_code}; }

}  // namespace pc
