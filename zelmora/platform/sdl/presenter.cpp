// The texture upload and the copy into the window.
#include "zelmora/platform/sdl/presenter.h"

#include <cstring>

#include "zelmora/platform/frontend/colour_table.h"

namespace pc::sdl {

namespace {
constexpr uint32_t kTextInk = 0xFFFFFFFF;  // white on black, as the console is shown
constexpr uint32_t kTextPaper = 0xFF000000;
}  // namespace

Presenter::Presenter(SDL_Renderer* renderer) : renderer_(renderer) {
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kTextureWidth,
                               kTextureHeight);
  // Enlarged pixels stay sharp squares.
  if (texture_ != nullptr) SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
}

Presenter::~Presenter() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
}

bool Presenter::UploadGraphics(const uint8_t* pixels, int width, int height, const uint8_t* dac,
                               uint32_t dacGeneration) {
  if (texture_ == nullptr || width <= 0 || height <= 0 || width > kTextureWidth || height > kTextureHeight) {
    return false;
  }
  const std::size_t bytes = static_cast<std::size_t>(width) * height;
  const bool sameColours = coloursValid_ && dacGeneration == coloursGeneration_;
  if (sameColours && width == width_ && height == height_ && shown_.size() == bytes &&
      std::memcmp(shown_.data(), pixels, bytes) == 0) {
    return false;
  }
  if (!sameColours) {
    frontend::BuildColourTable(dac, colours_);
    coloursValid_ = true;
    coloursGeneration_ = dacGeneration;
  }
  const SDL_Rect area{0, 0, width, height};
  void* dst = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, &area, &dst, &pitch) != 0) return false;
  frontend::ExpandIndexed(pixels, width, height, colours_, static_cast<uint8_t*>(dst), pitch);
  SDL_UnlockTexture(texture_);
  shown_.assign(pixels, pixels + bytes);
  width_ = width;
  height_ = height;
  return true;
}

bool Presenter::UploadText(const frontend::TextConsole& console, const uint8_t* font, bool cursorOn) {
  if (texture_ == nullptr) return false;
  if (shown_.empty() && width_ == frontend::TextConsole::kWidth && height_ == frontend::TextConsole::kHeight &&
      console.Generation() == textGeneration_ && cursorOn == textCursor_) {
    return false;
  }
  const SDL_Rect area{0, 0, frontend::TextConsole::kWidth, frontend::TextConsole::kHeight};
  void* dst = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, &area, &dst, &pitch) != 0) return false;
  console.Render(font, kTextInk, kTextPaper, cursorOn, static_cast<uint8_t*>(dst), pitch);
  SDL_UnlockTexture(texture_);
  shown_.clear();
  textGeneration_ = console.Generation();
  textCursor_ = cursorOn;
  width_ = frontend::TextConsole::kWidth;
  height_ = frontend::TextConsole::kHeight;
  return true;
}

void Presenter::Show(frontend::Rect dest) {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (texture_ != nullptr && width_ > 0) {
    const SDL_Rect source{0, 0, width_, height_};
    const SDL_Rect target{dest.x, dest.y, dest.width, dest.height};
    SDL_RenderCopy(renderer_, texture_, &source, &target);
  }
  SDL_RenderPresent(renderer_);
}

}  // namespace pc::sdl
