// Window, renderer and the two-step scaling of the display.
#include "host/sdl/screen.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace host::sdl {

namespace {
constexpr int default_max_texture_side = 8192;

std::runtime_error sdl_error(const char* what) { return std::runtime_error(std::string(what) + ": " + SDL_GetError()); }

// SDL_RENDER_DRIVER, when the user names a renderer.
bool renderer_named() {
  const char* name = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  return name != nullptr && *name != '\0';
}

bool environment_says(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
}

// Whether the machine has a graphics processor to draw with: a render node this user may open.
// Without one, GL is a software rasteriser, which costs far more memory and start-up time than
// SDL's own software drawing for the same picture.
bool has_render_node() {
  if (environment_says("LIBGL_ALWAYS_SOFTWARE")) return false;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("renderD", 0) == 0 && access(entry.path().c_str(), R_OK | W_OK) == 0) return true;
  }
  return false;
}

// Whether the GL renderer `renderer` draws with is a software rasteriser after all.
bool gl_in_software(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) return false;
  if (std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned gl_renderer = 0x1F01;
  auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (get_string == nullptr) return false;
  const unsigned char* name = get_string(gl_renderer);
  if (name == nullptr) return false;
  const std::string text(reinterpret_cast<const char*>(name));
  for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
    if (text.find(software) != std::string::npos) return true;
  }
  return false;
}

SDL_Renderer* create_software_renderer(SDL_Window* window) {
  // The window's own pixels, shared with the X server, rather than a GL texture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// The renderer by what the machine has: the graphics processor's when there is one, otherwise
// SDL's software drawing into the window's pixels; SDL_RENDER_DRIVER, when set, decides.
// No vertical sync: presenting must never hold up the program, whose thread this is; the host
// paces frames itself.
SDL_Renderer* create_renderer(SDL_Window* window) {
  const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (named != nullptr && std::strcmp(named, "software") == 0) return create_software_renderer(window);
  if (!renderer_named() && !has_render_node()) return create_software_renderer(window);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (renderer != nullptr && !renderer_named() && gl_in_software(renderer)) {
    SDL_DestroyRenderer(renderer);
    renderer = nullptr;
  }
  return renderer != nullptr ? renderer : create_software_renderer(window);
}

Size usable_desktop() {
  SDL_Rect bounds{};
  if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) return Size{};
  return Size{bounds.w, bounds.h};
}
}  // namespace

Screen::Screen(const std::string& title, int scale, bool fullscreen) {
  const Size size = window_size_for_scale(scale, usable_desktop());
  const Uint32 flags = SDL_WINDOW_RESIZABLE;
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h, flags);
  if (window_ == nullptr) throw sdl_error("cannot open a window");
  SDL_SetWindowMinimumSize(window_, min_window.w, min_window.h);
  renderer_ = create_renderer(window_);
  if (renderer_ == nullptr) {
    SDL_DestroyWindow(window_);
    throw sdl_error("cannot draw in the window");
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  max_texture_side_ = std::min(info.max_texture_width > 0 ? info.max_texture_width : default_max_texture_side,
                               info.max_texture_height > 0 ? info.max_texture_height : default_max_texture_side);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderPresent(renderer_);
  fullscreen_ = std::make_unique<Fullscreen>(window_);
  if (fullscreen) fullscreen_->set(true);
}

Screen::~Screen() {
  if (scaled_ != nullptr) SDL_DestroyTexture(scaled_);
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
  if (software_) {
    pixels_.resize(static_cast<size_t>(size.w) * static_cast<size_t>(size.h));
    copy_colours(frame, pixels_.data(), size.w);
    source_size_ = size;
    has_frame_ = true;
    scaled_stale_ = true;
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
  copy_colours(frame, static_cast<uint32_t*>(pixels), pitch / 4);
  SDL_UnlockTexture(source_);
  has_frame_ = true;
}

void Screen::copy_colours(const pc::Frame& frame, uint32_t* out, int pitch) {
  for (int y = 0; y < frame.height; ++y) {
    uint32_t* row = out + static_cast<ptrdiff_t>(y) * pitch;
    for (int x = 0; x < frame.width; ++x) row[x] = 0xFF000000u | (frame.rgb_at(x, y) & 0xFFFFFFu);
  }
}

bool Screen::draw_scaled(const Rect& shown) {
  const Size size{shown.w, shown.h};
  if (scaled_ == nullptr || !(size == scaled_size_)) {
    if (scaled_ != nullptr) SDL_DestroyTexture(scaled_);
    scaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, size.w, size.h);
    if (scaled_ == nullptr) return false;
    SDL_SetTextureBlendMode(scaled_, SDL_BLENDMODE_NONE);
    scaled_size_ = size;
    scaled_stale_ = true;
  }
  if (scaled_stale_) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(scaled_, nullptr, &pixels, &pitch) != 0) return false;
    scaler_.scale(pixels_.data(), source_size_, size, static_cast<uint32_t*>(pixels), pitch / 4);
    SDL_UnlockTexture(scaled_);
    scaled_stale_ = false;
  }
  const SDL_Rect target{shown.x, shown.y, shown.w, shown.h};
  SDL_RenderCopy(renderer_, scaled_, nullptr, &target);
  return true;
}

bool Screen::draw() {
  SDL_SetRenderTarget(renderer_, nullptr);
  // The whole output, at its size now: right after a change to or from fullscreen the
  // renderer may not have heard of the new size yet.
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (!has_frame_) return false;
  Size output;
  if (SDL_GetRendererOutputSize(renderer_, &output.w, &output.h) != 0) return false;
  const Rect shown = picture_rect(output);
  if (shown.w <= 0 || shown.h <= 0) return false;
  if (software_) return draw_scaled(shown);
  if (source_ == nullptr) return false;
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

void Screen::toggle_fullscreen() { fullscreen_->set(!fullscreen_->on()); }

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
