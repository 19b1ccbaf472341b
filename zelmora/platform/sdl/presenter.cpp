// The texture upload and the copy into the window.
#include "zelmora/platform/sdl/presenter.h"

namespace pc::sdl {

// The renderer is borrowed, not owned. If the texture can't be created, `texture_` stays null, and
// the uploads and Show check for that before they use it.
Presenter::Presenter(SDL_Renderer* renderer) : renderer_(renderer) {
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kTextureWidth,
                               kTextureHeight);
  if (texture_ != nullptr) {
    // Enlarged pixels stay sharp squares.
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    // Every pixel is opaque: a straight copy shows the same, without blending each one.
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  }
}

// Must run while the renderer still exists: SDL_DestroyRenderer frees its textures too, so this
// call would then get a dead pointer.
Presenter::~Presenter() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
}

bool Presenter::UploadGraphics(const uint8_t* pixels, int width, int height, const uint8_t* dac,
                               uint32_t dacGeneration) {
  // The size is checked before the lock, since the area must lie inside the fixed 640x480 texture.
  if (texture_ == nullptr || width <= 0 || height <= 0 || width > kTextureWidth || height > kTextureHeight) {
    return false;
  }
  if (!image_.GraphicsChanged(pixels, width, height, dacGeneration)) return false;
  const SDL_Rect area{0, 0, width, height};
  void* dst = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, &area, &dst, &pitch) != 0) return false;
  // Locked memory is write-only and need not hold the old picture. Rows are `pitch` bytes apart,
  // which may exceed the 1280 bytes that 320 pixels take.
  image_.DrawGraphics(pixels, width, height, dac, dacGeneration, static_cast<uint8_t*>(dst), pitch);
  SDL_UnlockTexture(texture_);
  return true;
}

bool Presenter::UploadText(const frontend::TextConsole& console, const uint8_t* font, bool cursorOn) {
  // The cursor's phase is passed to the comparison too, so a blink can count as a change while the
  // text stays the same.
  if (texture_ == nullptr || !image_.TextChanged(console, cursorOn)) return false;
  const SDL_Rect area{0, 0, frontend::TextConsole::kWidth, frontend::TextConsole::kHeight};
  void* dst = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, &area, &dst, &pitch) != 0) return false;
  image_.DrawText(console, font, cursorOn, static_cast<uint8_t*>(dst), pitch);
  SDL_UnlockTexture(texture_);
  return true;
}

void Presenter::Show(frontend::Rect dest, frontend::RgbPicture* seen) {
  const bool picture = texture_ != nullptr && image_.Width() > 0;
  int outputWidth = 0, outputHeight = 0;
  if (SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight) != 0) outputWidth = outputHeight = 0;
  // A picture over the whole window leaves no border to blacken.
  const bool covered = picture && dest.x <= 0 && dest.y <= 0 && dest.x + dest.width >= outputWidth &&
                       dest.y + dest.height >= outputHeight;
  if (!covered) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  if (picture) {
    // Only the used corner of the texture is stretched: a 320x200 picture leaves the rest of the
    // 640x480 out.
    const SDL_Rect source{0, 0, image_.Width(), image_.Height()};
    const SDL_Rect target{dest.x, dest.y, dest.width, dest.height};
    SDL_RenderCopy(renderer_, texture_, &source, &target);
  }
  // Read before the present: afterwards the back buffer's content is undefined.
  if (seen != nullptr && outputWidth > 0 && outputHeight > 0) {
    seen->width = outputWidth;
    seen->height = outputHeight;
    // The cast comes first so that the product is computed in size_t: 800x600 gives 1,440,000
    // bytes, with no padding between rows.
    seen->rgb.resize(static_cast<std::size_t>(outputWidth) * outputHeight * 3);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, seen->rgb.data(), outputWidth * 3) != 0) {
      // A failed read leaves an empty 0x0 picture instead of stale or partial pixels; the window
      // is still presented.
      seen->width = seen->height = 0;
      seen->rgb.clear();
    }
  }
  SDL_RenderPresent(renderer_);
}

}  // namespace pc::sdl
