// Window, renderer and the two-step scaling of the display.
#include "host/sdl/screen.h"

#include <algorithm>
#include <stdexcept>

namespace host::sdl {

namespace {
constexpr int default_max_texture_side = 8192;
constexpr Size minimum_window{320, 240};

std::runtime_error sdl_error(const char* what) { return std::runtime_error(std::string(what) + ": " + SDL_GetError()); }

Size usable_desktop() {
  SDL_Rect bounds{};
  if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) return Size{};
  return Size{bounds.w, bounds.h};
}
}  // namespace

Screen::Screen(const std::string& title, int scale, bool fullscreen) {
  const Size size = window_size_for_scale(scale, usable_desktop());
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h, flags);
  if (window_ == nullptr) throw sdl_error("cannot open a window");
  SDL_SetWindowMinimumSize(window_, minimum_window.w, minimum_window.h);
  // No vertical sync: presenting must never hold up the program, whose thread this is; the
  // host paces frames itself.
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) {
    SDL_DestroyWindow(window_);
    throw sdl_error("cannot draw in the window");
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  max_texture_side_ = std::min(info.max_texture_width > 0 ? info.max_texture_width : default_max_texture_side,
                               info.max_texture_height > 0 ? info.max_texture_height : default_max_texture_side);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderPresent(renderer_);
}

Screen::~Screen() {
  if (sharp_ != nullptr) SDL_DestroyTexture(sharp_);
  if (source_ != nullptr) SDL_DestroyTexture(source_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

std::string Screen::renderer_name() const {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) != 0 || info.name == nullptr) return "unknown";
  return info.name;
}

void Screen::upload(const pc::Frame& frame) {
  const Size size{frame.width, frame.height};
  if (size.w <= 0 || size.h <= 0 || static_cast<size_t>(size.w) * static_cast<size_t>(size.h) > frame.index.size()) {
    return;
  }
  if (source_ == nullptr || !(size == source_size_)) {
    if (source_ != nullptr) SDL_DestroyTexture(source_);
    source_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, size.w, size.h);
    if (source_ == nullptr) return;
    SDL_SetTextureScaleMode(source_, SDL_ScaleModeNearest);
    source_size_ = size;
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(source_, nullptr, &pixels, &pitch) != 0) return;
  for (int y = 0; y < size.h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * pitch);
    for (int x = 0; x < size.w; ++x) row[x] = 0xFF000000u | (frame.rgb_at(x, y) & 0xFFFFFFu);
  }
  SDL_UnlockTexture(source_);
  has_frame_ = true;
}

bool Screen::draw() {
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (!has_frame_ || source_ == nullptr) return false;
  Size output;
  if (SDL_GetRendererOutputSize(renderer_, &output.w, &output.h) != 0) return false;
  const Rect shown = picture_rect(output);
  if (shown.w <= 0 || shown.h <= 0) return false;
  const Size sharp = intermediate_size(source_size_, Size{shown.w, shown.h}, max_texture_side_);
  if (sharp_ == nullptr || !(sharp == sharp_size_)) {
    if (sharp_ != nullptr) SDL_DestroyTexture(sharp_);
    sharp_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, sharp.w, sharp.h);
    if (sharp_ == nullptr) return false;
    SDL_SetTextureScaleMode(sharp_, SDL_ScaleModeLinear);
    sharp_size_ = sharp;
  }
  SDL_SetRenderTarget(renderer_, sharp_);
  SDL_RenderCopy(renderer_, source_, nullptr, nullptr);
  SDL_SetRenderTarget(renderer_, nullptr);
  // The whole output, at its size now: right after a change to or from fullscreen the
  // renderer may not have heard of the new size yet.
  SDL_RenderSetViewport(renderer_, nullptr);
  const SDL_Rect target{shown.x, shown.y, shown.w, shown.h};
  SDL_RenderCopy(renderer_, sharp_, nullptr, &target);
  return true;
}

void Screen::show(const pc::Frame& frame) {
  upload(frame);
  draw();
  SDL_RenderPresent(renderer_);
}

void Screen::show_again() {
  draw();
  SDL_RenderPresent(renderer_);
}

void Screen::toggle_fullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

Rect Screen::picture_in_window() const {
  Size size;
  SDL_GetWindowSize(window_, &size.w, &size.h);
  return picture_rect(size);
}

std::vector<uint32_t> Screen::read_back_picture(Size& frame_size) {
  frame_size = source_size_;
  Size output;
  if (!draw() || SDL_GetRendererOutputSize(renderer_, &output.w, &output.h) != 0) return {};
  std::vector<uint32_t> pixels(static_cast<size_t>(output.w) * static_cast<size_t>(output.h));
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), output.w * 4) != 0) return {};
  // The drawing read back is the one on screen; present it so the window stays as it was.
  SDL_RenderPresent(renderer_);
  return sample_picture(pixels, output, frame_size);
}

}  // namespace host::sdl
