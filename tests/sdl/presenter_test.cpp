// The window's picture: the 8-bit screen through the DAC into the texture and
// onto the window, uploaded again only when the screen or the DAC changed.
#include "zelmora/platform/sdl/presenter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace pc::sdl {
namespace {

// A Presenter drawing into a 32-bit surface through SDL's software renderer.
class PresenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface_, nullptr);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr);
  }
  void TearDown() override {
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
  }
  uint32_t Shown(int x, int y) const {
    uint32_t v;
    std::memcpy(&v, static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch + 4 * x, 4);
    return v & 0xFFFFFF;
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

TEST_F(PresenterTest, ScreenIsShownThroughTheDacAndUploadedAgainOnlyWhenSomethingChanged) {
  Presenter presenter(renderer_);
  ASSERT_TRUE(presenter.Ok());
  std::vector<uint8_t> screen(320 * 200, 1);
  screen[0] = 2;
  std::vector<uint8_t> dac(768, 0);
  dac[3] = 63;      // colour 1 red
  dac[2 * 3 + 2] = 32;  // colour 2 blue 130
  EXPECT_TRUE(presenter.UploadGraphics(screen.data(), 320, 200, dac.data(), 1));
  presenter.Show({0, 0, 640, 400});  // scale 2
  EXPECT_EQ(Shown(0, 0), 0x000082u);
  EXPECT_EQ(Shown(1, 1), 0x000082u);
  EXPECT_EQ(Shown(2, 0), 0xFF0000u);
  EXPECT_EQ(Shown(639, 399), 0xFF0000u);
  EXPECT_EQ(Shown(0, 400), 0u);  // below the picture: black

  EXPECT_FALSE(presenter.UploadGraphics(screen.data(), 320, 200, dac.data(), 1));
  dac[3] = 0;
  dac[3 + 1] = 63;  // colour 1 green; the DAC's generation tells of it
  EXPECT_TRUE(presenter.UploadGraphics(screen.data(), 320, 200, dac.data(), 2));
  presenter.Show({0, 0, 640, 400});
  EXPECT_EQ(Shown(2, 0), 0x00FF00u);
  screen[319 * 200 - 1] = 2;
  EXPECT_TRUE(presenter.UploadGraphics(screen.data(), 320, 200, dac.data(), 2));
  EXPECT_FALSE(presenter.UploadGraphics(screen.data(), 320, 200, dac.data(), 2));
  // A screen the texture cannot hold is refused, not read.
  EXPECT_FALSE(presenter.UploadGraphics(screen.data(), 1024, 768, dac.data(), 3));
}

TEST_F(PresenterTest, TextScreenIsUploadedWhenItOrItsCursorChanged) {
  Presenter presenter(renderer_);
  ASSERT_TRUE(presenter.Ok());
  std::vector<uint8_t> font(256 * frontend::TextConsole::kCellHeight, 0xFF);
  frontend::TextConsole console;
  EXPECT_TRUE(presenter.UploadText(console, font.data(), false));
  EXPECT_FALSE(presenter.UploadText(console, font.data(), false));
  EXPECT_TRUE(presenter.UploadText(console, font.data(), true));
  console.Write("A", 1);
  EXPECT_TRUE(presenter.UploadText(console, font.data(), true));
  presenter.Show({0, 0, 640, 350});
  EXPECT_EQ(Shown(0, 0), 0xFFFFFFu);  // every glyph solid in this font: the console's white
  // Graphics after text is always uploaded, whatever the screen held before.
  std::vector<uint8_t> screen(640 * 350, 0);
  std::vector<uint8_t> dac(768, 0);
  EXPECT_TRUE(presenter.UploadGraphics(screen.data(), 640, 350, dac.data(), 1));
  EXPECT_TRUE(presenter.UploadText(console, font.data(), true));
}


TEST_F(PresenterTest, PictureOverTheWholeWindowThenALetterboxedOneLeavesBlackBorders) {
  Presenter presenter(renderer_);
  ASSERT_TRUE(presenter.Ok());
  std::vector<uint8_t> dac(768, 0);
  dac[3] = 63;  // colour 1 red
  std::vector<uint8_t> full(640 * 480, 1);
  ASSERT_TRUE(presenter.UploadGraphics(full.data(), 640, 480, dac.data(), 1));
  presenter.Show({0, 0, 640, 480});
  EXPECT_EQ(Shown(0, 0), 0xFF0000u);
  EXPECT_EQ(Shown(639, 479), 0xFF0000u);
  std::vector<uint8_t> small(320 * 200, 1);
  ASSERT_TRUE(presenter.UploadGraphics(small.data(), 320, 200, dac.data(), 1));
  presenter.Show({0, 40, 640, 400});
  EXPECT_EQ(Shown(0, 39), 0u);
  EXPECT_EQ(Shown(0, 40), 0xFF0000u);
  EXPECT_EQ(Shown(639, 440), 0u);
}

}  // namespace
}  // namespace pc::sdl
