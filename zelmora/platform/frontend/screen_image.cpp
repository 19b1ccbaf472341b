// Drawing the screen onto a front end's surface when it changed.
#include "zelmora/platform/frontend/screen_image.h"

#include <cstring>

namespace pc::frontend {

namespace {
// White on black, as the console is shown; the same word in either byte order.
constexpr uint32_t kTextInk = 0xFFFFFFFF;
constexpr uint32_t kTextPaper = 0xFF000000;
}  // namespace

bool ScreenImage::GraphicsChanged(const uint8_t* pixels, int width, int height, uint32_t dacGeneration) const {
  const std::size_t bytes = static_cast<std::size_t>(width) * height;
  return !coloursValid_ || dacGeneration != coloursGeneration_ || width != width_ || height != height_ ||
         shown_.size() != bytes || std::memcmp(shown_.data(), pixels, bytes) != 0;
}

void ScreenImage::DrawGraphics(const uint8_t* pixels, int width, int height, const uint8_t* dac,
                               uint32_t dacGeneration, uint8_t* dst, int pitch) {
  if (!coloursValid_ || dacGeneration != coloursGeneration_) {
    BuildColourTable(dac, colours_, order_);
    coloursValid_ = true;
    coloursGeneration_ = dacGeneration;
  }
  // What is shown is kept in the same pass, while its bytes are at hand.
  shown_.resize(static_cast<std::size_t>(width) * height);
  ExpandIndexed(pixels, width, height, colours_, dst, pitch, shown_.data());
  width_ = width;
  height_ = height;
}

bool ScreenImage::TextChanged(const TextConsole& console, bool cursorOn) const {
  return !shown_.empty() || width_ != TextConsole::kWidth || height_ != TextConsole::kHeight ||
         console.Generation() != textGeneration_ || cursorOn != textCursor_;
}

void ScreenImage::DrawText(const TextConsole& console, const uint8_t* font, bool cursorOn, uint8_t* dst, int pitch) {
  console.Render(font, kTextInk, kTextPaper, cursorOn, dst, pitch);
  shown_.clear();
  textGeneration_ = console.Generation();
  textCursor_ = cursorOn;
  width_ = TextConsole::kWidth;
  height_ = TextConsole::kHeight;
}

}  // namespace pc::frontend
