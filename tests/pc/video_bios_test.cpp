// The video BIOS and the configuration query as a program calls them, for every adapter kind:
// what each kind reports, which modes it sets, the BIOS data area's mode byte, the host's mode
// report, the palette service and the EGA information request.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "services/bios.h"
#include "services/constants.h"
#include "services/far.h"
#include "pc/machine.h"
#include "support/test_host.h"

namespace pc {
namespace {

// Calls the video BIOS on machines of differing adapter kinds and compares the answers with the
// expectations in kind_cases. VideoMachine joins a recording host, a machine and the scope that
// makes it current, so the free BIOS functions act on that machine and its mode sets land in
// mode_sets. Results are read back by several routes, among them the BIOS queries, the mode byte
// in low memory, the adapter object and the host's record, so that a disagreement between them
// shows up.
class ModeRecordingHost : public test::TestHost {
 public:
  void video_mode_set(uint8_t mode, uint64_t at_us) override { mode_sets.emplace_back(mode, at_us); }
  std::vector<std::pair<uint8_t, uint64_t>> mode_sets;
};

// A machine with the given adapter, current for the test's duration.
struct VideoMachine {
  explicit VideoMachine(AdapterKind kind) : machine(config_for(kind), host), scope(machine) {}
  static MachineConfig config_for(AdapterKind kind) {
    MachineConfig config;
    config.adapter = kind;
    return config;
  }
  // The order of these three members matters: the machine is built on the host and the scope on
  // the machine, and destruction runs the other way round.
  ModeRecordingHost host;
  Machine machine;
  CurrentMachineScope scope;
};

// Reads the mode straight from low memory, as a program that bypasses the BIOS query would.
uint8_t bios_data_mode() { return peekb(FarPtr{0, low_memory::video_mode}); }

// What one adapter kind is expected to report and support. The boolean fields double as columns
// that the mode test selects by pointer to member.
struct KindCase {
  AdapterKind kind;
  AdapterClass adapter_class;
  MonitorClass monitor_class;
  uint8_t power_on_mode;
  uint8_t ega_bh;  // FFh: the information request is not answered
  bool sets_two_colour;
  bool sets_four_colour;
  bool sets_sixteen_colour;
  bool has_palette_registers;
};

// Kinds with a monochrome monitor start in mode 7 and the others in mode 3. The monitor does not
// settle the graphics modes: ega_mono starts in mode 7 yet sets all of them, while hercules and
// mda set none of those listed.
const KindCase kind_cases[] = {
    {AdapterKind::vga, AdapterClass::vga, MonitorClass::analog_color, 3, 0, true, true, true, true},
    {AdapterKind::ega, AdapterClass::ega, MonitorClass::enhanced_color, 3, 0, true, true, true, true},
    {AdapterKind::ega_mono, AdapterClass::ega, MonitorClass::mono, 7, 1, true, true, true, true},
    {AdapterKind::mcga, AdapterClass::mcga, MonitorClass::analog_color, 3, 0xFF, true, true, false, false},
    {AdapterKind::cga, AdapterClass::cga, MonitorClass::color, 3, 0xFF, true, true, false, false},
    {AdapterKind::hercules, AdapterClass::hercules, MonitorClass::mono, 7, 0xFF, false, false, false, false},
    {AdapterKind::mda, AdapterClass::mda, MonitorClass::mono, 7, 0xFF, false, false, false, false},
};

TEST(VideoBios, EachKindReportsItselfAsItsBiosWould) {
  for (const KindCase& c : kind_cases) {
    SCOPED_TRACE(std::string(adapter_kind_name(c.kind)));
    VideoMachine m(c.kind);
    const VideoConfig config = query_video_config();
    EXPECT_EQ(config.adapter, c.adapter_class);
    EXPECT_EQ(config.monitor, c.monitor_class);
    EXPECT_EQ(config.mode, c.power_on_mode);
    EXPECT_EQ(bios_data_mode(), c.power_on_mode);
    EXPECT_EQ(bios_get_video_state().mode, c.power_on_mode);
    EXPECT_EQ(bios_get_video_state().columns, 80);
    const EgaInfo info = bios_ega_info();
    EXPECT_EQ(info.bh, c.ega_bh);
    // The memory size in BL is checked only for kinds that answer the request.
    if (c.ega_bh != 0xFF) {
      EXPECT_EQ(info.bl, 3) << "256 KiB";
    }
  }
}

TEST(VideoBios, EachKindSetsTheModesItHasAndIgnoresTheOthers) {
  struct ModeRequest {
    uint8_t mode;
    // Names the KindCase column that tells whether a kind has this mode, so one loop can serve all
    // the requests.
    bool KindCase::*supported;
  };
  const ModeRequest requests[] = {{6, &KindCase::sets_two_colour},
                              {4, &KindCase::sets_four_colour},
                              {5, &KindCase::sets_four_colour},
                              {14, &KindCase::sets_sixteen_colour}};
  for (const KindCase& c : kind_cases) {
    for (const ModeRequest& r : requests) {
      SCOPED_TRACE(std::string(adapter_kind_name(c.kind)) + " mode " + std::to_string(r.mode));
      VideoMachine m(c.kind);
      // Moves the clock off zero, so that the recorded time proves to be that of the mode set.
      m.host.advance_us(2500);
      bios_set_video_mode(r.mode);
      const bool supported = c.*r.supported;
      // An unsupported request must leave the power-on mode in place: on a CGA, mode 14 is refused
      // and the mode stays 3, while mode 4 takes effect.
      const uint8_t now = supported ? r.mode : c.power_on_mode;
      EXPECT_EQ(query_video_config().mode, now);
      EXPECT_EQ(bios_data_mode(), now);
      // The power-on modes are text and the requested ones are graphics, so text mode remains
      // exactly when the request was refused.
      EXPECT_EQ(m.machine.adapter().text_mode(), !supported);
      if (supported) {
        // One entry also shows that powering on reports no mode set to the host. The assertion
        // stops the test before index 0 is read from an empty list.
        ASSERT_EQ(m.host.mode_sets.size(), 1u);
        EXPECT_EQ(m.host.mode_sets[0].first, r.mode);
        EXPECT_EQ(m.host.mode_sets[0].second, 2500u);
      } else {
        EXPECT_TRUE(m.host.mode_sets.empty());
      }
    }
  }
}

TEST(VideoBios, SavedModeIsSetBackAtTheEnd) {
  // What the game does: remember the mode, draw in graphics, set the remembered mode again.
  for (const KindCase& c : kind_cases) {
    VideoMachine m(c.kind);
    const uint8_t saved = query_video_config().mode;
    // Hercules and MDA ignore this request, so for them the next call sets the mode they are
    // already in.
    bios_set_video_mode(6);
    bios_set_video_mode(saved);
    EXPECT_EQ(bios_get_video_state().mode, c.power_on_mode) << adapter_kind_name(c.kind);
    EXPECT_TRUE(m.machine.adapter().text_mode());
  }
}

TEST(VideoBios, VideoStateReportsTheColumnsOfTheMode) {
  VideoMachine m(AdapterKind::vga);
  const std::pair<uint8_t, uint8_t> modes[] = {{4, 40}, {5, 40}, {6, 80}, {14, 80}, {3, 80}};
  for (const auto& [mode, columns] : modes) {
    bios_set_video_mode(mode);
    const VideoState state = bios_get_video_state();
    EXPECT_EQ(state.mode, mode);
    EXPECT_EQ(state.columns, columns);
    EXPECT_EQ(state.page, 0);
  }
}

TEST(VideoBios, KeepMemoryFlagIsNotPartOfTheMode) {
  VideoMachine m(AdapterKind::vga);
  bios_set_video_mode(6);
  pokeb(FarPtr{segment::cga_memory, 10}, 0xAB);
  // 0x86 is mode 6 with bit 7 set. The bit asks for memory to be kept, so the 0xAB survives, and
  // the mode is reported as plain 6; the same mode without the bit clears the byte.
  bios_set_video_mode(0x86);
  EXPECT_EQ(bios_data_mode(), 6);
  EXPECT_EQ(m.host.mode_sets.back().first, 6);
  EXPECT_EQ(peekb(FarPtr{segment::cga_memory, 10}), 0xAB);
  bios_set_video_mode(6);
  EXPECT_EQ(peekb(FarPtr{segment::cga_memory, 10}), 0x00);
}

TEST(VideoBios, PaletteServiceOnlyWhereThereArePaletteRegisters) {
  for (const KindCase& c : kind_cases) {
    VideoMachine m(c.kind);
    bios_set_video_mode(4);
    bios_set_palette_register(1, 3);
    bios_set_palette_register(0x11, 0x3F);  // the border
    const VideoAdapter& adapter = m.machine.adapter();
    // On kinds without palette registers the service calls have no effect and the register reads
    // as 0.
    EXPECT_EQ(adapter.palette_register(1), c.has_palette_registers ? 3 : 0) << adapter_kind_name(c.kind);
    EXPECT_EQ(adapter.palette_register(0x11), c.has_palette_registers ? 0x3F : 0) << adapter_kind_name(c.kind);
  }
}

TEST(VideoBios, CursorServicesKeepTypeAndPositionPerPage) {
  VideoMachine m(AdapterKind::cga);
  const VideoAdapter& adapter = m.machine.adapter();
  EXPECT_EQ(adapter.cursor_type().start_line, 6);
  EXPECT_EQ(adapter.cursor_type().end_line, 7);
  bios_set_cursor_type(0x20, 0);
  // The start line is kept as given: 0x20 is not cut down to a scan line within the character.
  EXPECT_EQ(adapter.cursor_type().start_line, 0x20);
  bios_set_cursor_position(0, 23, 0);
  // Pages 0 and 2 get different positions, so a cursor shared between pages would fail the checks
  // below.
  bios_set_cursor_position(2, 4, 9);
  EXPECT_EQ(adapter.cursor_position(0).row, 23);
  EXPECT_EQ(adapter.cursor_position(2).column, 9);
  // The character lands at page 0's cursor, row 23 column 0, unaffected by the later move on page
  // 2.
  bios_write_char_attr('Q', 0, 0x0C, 1);
  EXPECT_EQ(adapter.text_row(23)[0], 'Q');
  // A mode set homes every cursor.
  bios_set_video_mode(3);
  EXPECT_EQ(adapter.cursor_position(0).row, 0);
  EXPECT_EQ(adapter.cursor_position(2).column, 0);
  EXPECT_EQ(VideoMachine(AdapterKind::mda).machine.adapter().cursor_type().start_line, 11);
}

}  // namespace
}  // namespace pc
