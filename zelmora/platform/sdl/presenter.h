// Puts the emulated screen into the window: one streaming texture for every
// mode, filled from the 8-bit screen through the DAC's colour table (rebuilt
// only when the DAC changed) or from the text screen, copied to the letterbox.
// A picture that did not change since the last upload is not uploaded again.
#pragma once
#include <SDL2/SDL.h>

#include <cstdint>

#include "zelmora/platform/frontend/picture_file.h"
#include "zelmora/platform/frontend/screen_image.h"
#include "zelmora/platform/frontend/text_console.h"
#include "zelmora/platform/frontend/viewport.h"

namespace pc::sdl {

class Presenter {
 public:
  static constexpr int kTextureWidth = 640;
  static constexpr int kTextureHeight = 480;

  explicit Presenter(SDL_Renderer* renderer);  // creates the texture; Ok() tells whether it could
  ~Presenter();
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;
  bool Ok() const { return texture_ != nullptr; }

  // The 8-bit screen of width x height (at most 640x480) through the DAC's 256
  // entries; the colour table is rebuilt when `dacGeneration` differs from the
  // last. False when the texture already held this picture.
  bool UploadGraphics(const uint8_t* pixels, int width, int height, const uint8_t* dac, uint32_t dacGeneration);
  // The text screen, white on black, with its cursor when `cursorOn`;
  // false when the texture already held it.
  bool UploadText(const frontend::TextConsole& console, const uint8_t* font, bool cursorOn);
  // Black window, the uploaded picture stretched into `dest`, shown; with
  // `seen`, what the window shows is read into it first (3 bytes a pixel).
  void Show(frontend::Rect dest, frontend::RgbPicture* seen = nullptr);

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  frontend::ScreenImage image_;
};

}  // namespace pc::sdl
