// The screen drawn onto a front end's surface only when it changed.
#include "zelmora/platform/frontend/screen_image.h"

#include <gtest/gtest.h>

#include <vector>

#include "zelmora/platform/pc.h"

namespace pc::frontend {
namespace {

TEST(ScreenImage, GraphicsAreDrawnAgainOnlyWhenPixelsSizeOrPaletteChanged) {
  std::vector<uint8_t> dac(768, 0), pixels(4 * 2, 1), surface(4 * 2 * 4);
  // Colour 1's red is at its 6-bit maximum, 63, which has to come out as 255 on the surface, with
  // the alpha byte also 255.
  dac[3 * 1] = 63;
  ScreenImage image(PixelOrder::Rgba);
  EXPECT_TRUE(image.GraphicsChanged(pixels.data(), 4, 2, 7));
  image.DrawGraphics(pixels.data(), 4, 2, dac.data(), 7, surface.data(), 16);
  EXPECT_EQ((std::vector<uint8_t>(surface.begin(), surface.begin() + 4)), (std::vector<uint8_t>{255, 0, 0, 255}));
  // What was last drawn is 4 x 2 at generation 7. Each of the three questions after this one
  // differs from that in one thing: the generation, the size or the last pixel.
  EXPECT_FALSE(image.GraphicsChanged(pixels.data(), 4, 2, 7));
  EXPECT_TRUE(image.GraphicsChanged(pixels.data(), 4, 2, 8));  // the DAC was written
  EXPECT_TRUE(image.GraphicsChanged(pixels.data(), 2, 4, 7));  // same bytes, another mode
  pixels[7] = 2;
  EXPECT_TRUE(image.GraphicsChanged(pixels.data(), 4, 2, 7));
  dac[3 * 1] = 0;  // a new palette is taken up with its generation
  image.DrawGraphics(pixels.data(), 4, 2, dac.data(), 8, surface.data(), 16);
  // Pixel 0 still holds colour 1, so its red falls from 255 to 0 through the palette alone.
  EXPECT_EQ(surface[0], 0);
  EXPECT_EQ(image.Width(), 4);
}

TEST(ScreenImage, TextIsDrawnAgainWhenItsTextOrCursorChangedOrAfterGraphics) {
  TextConsole console;
  std::vector<uint8_t> surface(std::size_t{TextConsole::kWidth} * TextConsole::kHeight * 4);
  ScreenImage image;
  EXPECT_TRUE(image.TextChanged(console, false));
  image.DrawText(console, CardFont, false, surface.data(), TextConsole::kWidth * 4);
  EXPECT_FALSE(image.TextChanged(console, false));
  EXPECT_TRUE(image.TextChanged(console, true));
  console.Write("A", 1);
  EXPECT_TRUE(image.TextChanged(console, false));
  image.DrawText(console, CardFont, false, surface.data(), TextConsole::kWidth * 4);
  const uint8_t pixel = 0;
  // The text has not changed since it was last drawn, so it is this 1 x 1 picture, drawn in
  // between, that makes the text due again.
  image.DrawGraphics(&pixel, 1, 1, std::vector<uint8_t>(768).data(), 1, surface.data(), 4);
  EXPECT_TRUE(image.TextChanged(console, false));
}

}  // namespace
}  // namespace pc::frontend
