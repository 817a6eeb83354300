// The display adapter: display memory, its registers, the video BIOS services that act on it,
// and the picture a host shows. One class for all the kinds a user can choose; what a kind has
// (EGA planes, CGA memory, text only) follows from AdapterKind.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "services/bios.h"
#include "services/constants.h"
#include "pc/video/adapter_kind.h"

namespace pc {

// The display as shown: 640 x 200 or 320 x 200 pixels, each a colour index with
// `bits_per_pixel` significant bits (1 in mode 6, 2 in modes 4 and 5, 4 in mode 14 and in text
// mode), and the RGB value (0x00RRGGBB) each index shows as. Text mode is drawn at 640 x 200 in
// the 8 x 8 font. The mouse pointer is drawn on the indices, as the driver draws it in memory.
struct Frame {
  uint16_t width = 640;
  uint16_t height = 200;
  uint8_t bits_per_pixel = 4;
  std::array<uint8_t, 640 * 200> index{};
  std::array<uint32_t, 16> palette{};
  uint32_t rgb_at(int x, int y) const { return palette[index[static_cast<size_t>(y * width + x)] & 15]; }
};

// The BIOS cursor of one display page, and the cursor's scan lines.
struct CursorPosition {
  uint8_t row = 0;
  uint8_t column = 0;
};
struct CursorType {
  uint8_t start_line = 0;  // bit 5 set hides the cursor
  uint8_t end_line = 0;
};

class VideoAdapter {
 public:
  explicit VideoAdapter(AdapterKind kind);
  ~VideoAdapter();
  VideoAdapter(const VideoAdapter&) = delete;
  VideoAdapter& operator=(const VideoAdapter&) = delete;

  AdapterKind kind() const { return kind_; }

  // Display memory. `maps` says whether the adapter answers at that 20-bit address (A0000h-
  // BFFFFh, depending on the kind and the mode); reads elsewhere see an empty bus (FFh) and
  // writes there are lost. These are the paths every program byte access takes: no allocation.
  bool maps(uint32_t linear) const;
  uint8_t read(uint32_t linear);  // inline, below
  void write(uint32_t linear, uint8_t value);
  // `count` writes at linear, linear + 1, ...: of `value`, or of the bytes at `bytes`; each in
  // the same rules as write(), in one call.
  void fill(uint32_t linear, uint8_t value, uint32_t count);
  void write_block(uint32_t linear, const uint8_t* bytes, uint32_t count);
  // `count` reads at linear, linear + 1, ... into `bytes`, each in the same rules as read().
  void read_block(uint32_t linear, uint8_t* bytes, uint32_t count);

  // Registers: on EGA and VGA the sequencer (3C4h/3C5h) and the graphics controller
  // (3CEh/3CFh). An EGA's registers are write-only (reads give FFh); a VGA's read back.
  bool handles_port(uint16_t port) const {
    // The two index/data pairs, each an even port and the one after it.
    const auto pair = static_cast<uint16_t>(port & ~1u);
    return ega_registers_ && (pair == port::sequencer_index || pair == port::graphics_index);
  }
  uint8_t in(uint16_t port);
  void out(uint16_t port, uint8_t value);
  // A word written to an index port: the low byte to it, then the high byte to its data port,
  // the way programs set one register in a single write.
  void out_index_and_data(uint16_t index_port, uint8_t index, uint8_t value);

  // Video BIOS services (see services/bios.h for their contracts). set_mode returns false, and
  // changes nothing, when the adapter cannot set that mode (graphics on a text-only card, the
  // 16-colour mode on CGA or MCGA); bit 7 of the request keeps display memory on EGA, VGA and
  // MCGA, otherwise memory is cleared.
  bool set_mode(uint8_t mode);
  uint8_t mode() const;
  uint8_t columns() const;
  void set_cursor_type(uint8_t start_line, uint8_t end_line);
  void set_cursor_position(uint8_t page, uint8_t row, uint8_t column);
  void write_char_attr(uint8_t character, uint8_t page, uint8_t attribute, uint16_t count);
  void set_palette_register(uint8_t reg, uint8_t value);
  EgaInfo ega_info() const;
  VideoConfig config() const;

  // BIOS and register state, as the services above left it.
  CursorPosition cursor_position(uint8_t page) const;
  CursorType cursor_type() const;
  uint8_t palette_register(uint8_t reg) const;  // 0-15, and 11h the border; 0 on CGA and MCGA
  uint32_t latches() const;                     // byte p is plane p's latch

  // The host's view.
  bool text_mode() const;
  void render(Frame& frame) const;
  // The characters of text row `row` (0-24) in text mode, code page 437 bytes, 80 of them
  // (spaces in graphics modes and for rows off the screen).
  std::string text_row(int row) const;
  // Bumped on every change that can alter the picture, so a host redraws only when needed.
  uint64_t change_count() const { return changes_; }

 private:
  struct State;
  static constexpr uint8_t empty_bus = 0xFF;  // what a read sees where nothing answers
  // The 16-colour mode's accesses, through the planes, latches and masks.
  uint8_t read_planar(uint32_t linear);
  void write_planar(uint32_t linear, uint8_t value);
  static bool store_planar(State& s, uint32_t linear, uint8_t value);
  void draw_glyph_cell(int row, int column, uint8_t page, uint8_t character, uint8_t attribute);
  void render_text(Frame& frame) const;
  void render_cga(Frame& frame) const;
  void render_planar(Frame& frame) const;

  AdapterKind kind_;
  bool ega_registers_;  // the kind has the sequencer and graphics controller
  std::unique_ptr<State> state_;
  uint64_t changes_ = 0;
  // The byte buffer and the window it answers in, while a layout other than the planar one is
  // set (null in the planar one); set with the window by set_mode. Byte accesses there are a
  // few inline operations.
  uint8_t* plain_bytes_ = nullptr;
  uint32_t plain_base_ = 0;
  uint32_t plain_size_ = 0;
  uint32_t plain_mask_ = 0;
};

// A byte buffer repeats every plain_mask_ + 1 bytes through its window.
inline uint8_t VideoAdapter::read(uint32_t linear) {
  if (plain_bytes_ == nullptr) return read_planar(linear);
  const uint32_t offset = linear - plain_base_;
  if (offset >= plain_size_) return empty_bus;
  return plain_bytes_[offset & plain_mask_];
}

inline void VideoAdapter::write(uint32_t linear, uint8_t value) {
  if (plain_bytes_ == nullptr) {
    write_planar(linear, value);
    return;
  }
  const uint32_t offset = linear - plain_base_;
  if (offset >= plain_size_) return;  // lost where nothing answers
  uint8_t& byte = plain_bytes_[offset & plain_mask_];
  if (byte == value) return;
  byte = value;
  ++changes_;
}

}  // namespace pc
