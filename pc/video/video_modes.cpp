// The mode table of each adapter kind, its memory windows and its self-description.
#include "pc/video/video_modes.h"

#include <array>

namespace pc {

namespace {

using namespace video_mode;

constexpr ModeInfo text_mode_3{text_80x25, ModeLayout::colour_text, 80};
constexpr ModeInfo text_mode_2{text_80x25_grey, ModeLayout::colour_text, 80};
constexpr ModeInfo four_colour_4{cga_320x200x4, ModeLayout::cga_four_colour, 40};
constexpr ModeInfo four_colour_5{cga_320x200x4_grey, ModeLayout::cga_four_colour, 40};
constexpr ModeInfo two_colour_6{cga_640x200x2, ModeLayout::cga_two_colour, 80};
constexpr ModeInfo mono_7{mono_text_80x25, ModeLayout::mono_text, 80};
constexpr ModeInfo planar_14{ega_640x200x16, ModeLayout::planar16, 80};

bool is_text_only(AdapterKind kind) { return kind == AdapterKind::mda || kind == AdapterKind::hercules; }

// The modes a kind can set. Text-only cards know their one mode; the colour cards the CGA
// modes; EGA and VGA add the 16-colour mode, and monochrome text where a monochrome display
// can be attached (an EGA on one, or any VGA).
bool supports(AdapterKind kind, const ModeInfo& info) {
  switch (info.layout) {
    case ModeLayout::mono_text:
      return is_text_only(kind) || kind == AdapterKind::ega_mono || kind == AdapterKind::vga;
    case ModeLayout::planar16:
      return has_ega_registers(kind);
    case ModeLayout::colour_text:
    case ModeLayout::cga_two_colour:
    case ModeLayout::cga_four_colour:
      return !is_text_only(kind);
  }
  return false;
}

constexpr std::array<ModeInfo, 7> all_modes{text_mode_2, text_mode_3, four_colour_4, four_colour_5,
                                            two_colour_6, mono_7, planar_14};

constexpr uint32_t ega_window_base = 0xA0000;
constexpr uint32_t ega_window_size = 0x10000;
constexpr uint32_t mono_window_base = 0xB0000;
constexpr uint32_t colour_window_base = 0xB8000;
constexpr uint32_t text_window_size = 0x8000;
constexpr uint32_t mda_memory_mask = 0x0FFF;    // 4 KiB
constexpr uint32_t cga_memory_mask = 0x3FFF;    // 16 KiB
constexpr uint32_t full_window_mask = 0x7FFF;   // the whole 32 KiB window

// The EGA's switch settings as the information request reports them, and its memory code.
constexpr uint8_t switches_enhanced_colour = 0x09;
constexpr uint8_t switches_monochrome = 0x0B;
constexpr uint8_t memory_256k = 3;
// The request goes in with BH = FFh and BL = 10h; a BIOS without the service leaves them so.
constexpr EgaInfo request_unanswered{0xFF, 0x10, 0, 0};

}  // namespace

std::optional<ModeInfo> find_mode(AdapterKind kind, uint8_t mode) {
  for (const ModeInfo& info : all_modes) {
    if (info.mode == mode) {
      if (supports(kind, info)) return info;
      return std::nullopt;
    }
  }
  return std::nullopt;
}

uint8_t power_on_mode(AdapterKind kind) {
  return (is_text_only(kind) || kind == AdapterKind::ega_mono) ? mono_text_80x25 : text_80x25;
}

bool has_ega_registers(AdapterKind kind) {
  return kind == AdapterKind::vga || kind == AdapterKind::ega || kind == AdapterKind::ega_mono;
}

MemoryWindow memory_window(AdapterKind kind, ModeLayout layout) {
  if (layout == ModeLayout::planar16) return {ega_window_base, ega_window_size, 0, true};
  const uint32_t base = layout == ModeLayout::mono_text ? mono_window_base : colour_window_base;
  uint32_t mask = full_window_mask;
  if (kind == AdapterKind::mda) mask = mda_memory_mask;
  if (kind == AdapterKind::cga || kind == AdapterKind::mcga) mask = cga_memory_mask;
  return {base, text_window_size, mask, false};
}

VideoConfig video_config(AdapterKind kind, uint8_t mode) {
  switch (kind) {
    case AdapterKind::vga: return {AdapterClass::vga, MonitorClass::analog_color, mode};
    case AdapterKind::ega: return {AdapterClass::ega, MonitorClass::enhanced_color, mode};
    case AdapterKind::ega_mono: return {AdapterClass::ega, MonitorClass::mono, mode};
    case AdapterKind::mcga: return {AdapterClass::mcga, MonitorClass::analog_color, mode};
    case AdapterKind::cga: return {AdapterClass::cga, MonitorClass::color, mode};
    case AdapterKind::hercules: return {AdapterClass::hercules, MonitorClass::mono, mode};
    case AdapterKind::mda: return {AdapterClass::mda, MonitorClass::mono, mode};
  }
  return {AdapterClass::none, MonitorClass::mono, mode};
}

EgaInfo ega_info_for(AdapterKind kind) {
  switch (kind) {
    case AdapterKind::vga:
    case AdapterKind::ega: return EgaInfo{0, memory_256k, 0, switches_enhanced_colour};
    case AdapterKind::ega_mono: return EgaInfo{1, memory_256k, 0, switches_monochrome};
    default: return request_unanswered;
  }
}

}  // namespace pc
