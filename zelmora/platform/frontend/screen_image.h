// The emulated screen as 32-bit pixels on a front end's surface: the 8-bit
// screen through the DAC's colour table (rebuilt only when the DAC changed), or
// the text screen white on black. A picture the surface already holds is not
// drawn again.
#pragma once
#include <cstdint>
#include <vector>

#include "zelmora/platform/frontend/colour_table.h"
#include "zelmora/platform/frontend/text_console.h"

namespace pc::frontend {

class ScreenImage {
 public:
  explicit ScreenImage(PixelOrder order = PixelOrder::Argb) : order_(order) {}

  // Whether the 8-bit screen of width x height with the DAC at `dacGeneration`
  // differs from what the surface holds.
  bool GraphicsChanged(const uint8_t* pixels, int width, int height, uint32_t dacGeneration) const;
  // Draws it into rows `pitch` bytes apart at `dst` (4-byte aligned) and remembers it.
  void DrawGraphics(const uint8_t* pixels, int width, int height, const uint8_t* dac, uint32_t dacGeneration,
                    uint8_t* dst, int pitch);

  bool TextChanged(const TextConsole& console, bool cursorOn) const;
  // The text screen in `font` (14 row bytes a glyph) with its cursor when `cursorOn`.
  void DrawText(const TextConsole& console, const uint8_t* font, bool cursorOn, uint8_t* dst, int pitch);

  int Width() const { return width_; }  // of the picture drawn last; 0 before the first
  int Height() const { return height_; }

 private:
  PixelOrder order_;
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> shown_;  // the 8-bit screen drawn last; empty after text
  uint32_t textGeneration_ = 0;
  bool textCursor_ = false;
  uint32_t colours_[256];
  bool coloursValid_ = false;
  uint32_t coloursGeneration_ = 0;
};

}  // namespace pc::frontend
