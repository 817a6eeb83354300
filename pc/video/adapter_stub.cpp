// Placeholder adapter so that the machine links while the real model is written; it is
// replaced by the adapter model. Shows a black 640 x 200 screen and answers nothing.
#include "pc/video/adapter.h"

namespace pc {

struct VideoAdapter::State {
  uint8_t mode = 3;
};

VideoAdapter::VideoAdapter(AdapterKind kind) : kind_(kind), state_(std::make_unique<State>()) {}
VideoAdapter::~VideoAdapter() = default;
bool VideoAdapter::maps(uint32_t) const { return false; }
uint8_t VideoAdapter::read(uint32_t) { return 0xFF; }
void VideoAdapter::write(uint32_t, uint8_t) {}
bool VideoAdapter::handles_port(uint16_t) const { return false; }
uint8_t VideoAdapter::in(uint16_t) { return 0xFF; }
void VideoAdapter::out(uint16_t, uint8_t) {}
void VideoAdapter::set_mode(uint8_t mode) { state_->mode = mode; }
uint8_t VideoAdapter::mode() const { return state_->mode; }
uint8_t VideoAdapter::columns() const { return 80; }
void VideoAdapter::set_cursor_type(uint8_t, uint8_t) {}
void VideoAdapter::set_cursor_position(uint8_t, uint8_t, uint8_t) {}
void VideoAdapter::write_char_attr(uint8_t, uint8_t, uint8_t, uint16_t) {}
void VideoAdapter::set_palette_register(uint8_t, uint8_t) {}
EgaInfo VideoAdapter::ega_info() const { return EgaInfo{0xFF, 0x10, 0, 0}; }
VideoConfig VideoAdapter::config() const { return VideoConfig{AdapterClass::vga, MonitorClass::analog_color, state_->mode}; }
bool VideoAdapter::text_mode() const { return state_->mode == 3; }
void VideoAdapter::render(Frame& frame) const { frame = Frame{}; }
std::string VideoAdapter::text_row(int) const { return std::string(80, ' '); }

}  // namespace pc
