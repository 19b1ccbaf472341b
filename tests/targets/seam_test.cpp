// The two draw targets side by side: the same walks drawn on the banked screen
// and into a linear 256 x 200 picture must give the same pixels where both
// reach, and the picture must keep every store inside its buffer.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "holed_sprite.h"
#include "support/graphics.h"
#include "zelmora/core/figure_walks.h"
#include "zelmora/core/picture_target.h"
#include "zelmora/sprite/sprite_walks.h"
#include "zelmora/text/glyph_walk.h"
#include "zelmora/zelmora.h"

namespace {

using zelmora::core::kPictureBytes;
using zelmora::core::kPictureRows;
using zelmora::core::kPictureWidth;
using zelmora::core::PictureTarget;

constexpr std::size_t kGuard = 4096;  // bytes watched on each side of the picture
// Differs from the 0 the picture is cleared to and from the colours 77, 5 and 9 the tests draw
// with, so a stray store of one of those shows in a guard.
constexpr uint8_t kGuardByte = 0xA5;

// One set of figures spelled twice. A figure changed on one side must change on the other, or the
// comparison fails for no fault of a walk.
struct Drawing {
  const char* name;
  std::function<void()> onScreen;
  std::function<void(const PictureTarget&)> inPicture;
};

// buffer_ holds guard, picture, guard in that order. sprite_ is only a name for the record inside
// holed_, which owns it.
class Seam : public ::testing::TestWithParam<testsupport::Card> {
 protected:
  void SetUp() override {
    testsupport::StartGraphics(0x101, testsupport::MachineWith(GetParam()));
    testsupport::FillScreen(0);
    // The whole buffer takes the guard byte first, then the middle alone is cleared, which leaves
    // both guards marked.
    buffer_.assign(kGuard + kPictureBytes + kGuard, kGuardByte);
    std::fill_n(buffer_.begin() + kGuard, kPictureBytes, 0);
  }

  // The target is given a pointer into buffer_, so the tests clear the picture in place and never
  // resize the vector.
  PictureTarget Picture() { return PictureTarget{buffer_.data() + kGuard}; }

  // The picture's bytes beside the screen's top-left 256 x 200, and the guards.
  void ExpectSamePixels(const char* name) {
    const std::vector<uint8_t> screen = testsupport::ScreenRect(0, 0, kPictureWidth, kPictureRows);
    const uint8_t* picture = buffer_.data() + kGuard;
    int differing = 0;
    for (uint32_t i = 0; i < kPictureBytes; ++i) {
      // The count goes up for each differing pixel, but only the first five are spelled out. Index
      // 515, for example, is reported as pixel (3, 2).
      if (screen[i] != picture[i] && differing++ < 5) {
        ADD_FAILURE() << name << ": pixel (" << i % kPictureWidth << ", " << i / kPictureWidth << ") is "
                      << int(screen[i]) << " on the screen, " << int(picture[i]) << " in the picture";
      }
    }
    EXPECT_EQ(differing, 0) << name;
    ExpectGuardsKept(name);
  }

  // Each guard is 16 picture rows deep (4096 / 256). The scan ends at the first changed byte, and
  // the assertion leaves only this function, so the caller's loop goes on.
  void ExpectGuardsKept(const char* name) {
    for (std::size_t i = 0; i < kGuard; ++i) {
      ASSERT_EQ(buffer_[i], kGuardByte) << name << ": written " << kGuard - i << " bytes before the picture";
      ASSERT_EQ(buffer_[kGuard + kPictureBytes + i], kGuardByte) << name << ": written " << i << " bytes past it";
    }
  }

  std::vector<uint8_t> buffer_;
  targetscheck::HoledSprite holed_;
  Sprite& sprite_ = holed_.record;
};

// Figures and bars inside the picture, across its edges (both targets drop what is off
// them, so inside the picture they agree) and across the screen's bank rows.
TEST_P(Seam, EveryWalkDrawsTheSamePixelsOnTheScreenAndInThePicture) {
  using namespace zelmora;
  // A null picture means the screen, where place and colours travel through the globals; the
  // picture walk takes them as arguments. TextX is set again for each character, so the result
  // does not rest on how OutChar moves it.
  const auto glyphs = [](int16_t x, int16_t y, const char* text, bool opaque, const PictureTarget* picture) {
    for (int i = 0; text[i] != 0; ++i) {
      const auto at = static_cast<int16_t>(x + i * (FontWidth + CharSpacing));
      if (picture == nullptr) {
        TextX = at;
        TextY = y;
        opaque ? OutCharOpaque(static_cast<uint8_t>(text[i])) : OutChar(static_cast<uint8_t>(text[i]));
      } else {
        text::WalkGlyph(*picture, at, y, static_cast<uint8_t>(text[i]), DrawColor, BackColor, opaque);
      }
    }
  };
  // The lambdas read DrawColor when they run, not when the list is built, so the colours set in
  // the loop below apply.
  const std::vector<Drawing> drawings = {
      {"lines",
       [] {
         Line(3, 4, 200, 57);
         Line(250, 10, -240, 180);
         LineAbs(-40, 150, 300, 90);
         Line(128, 0, 0, 230);
       },
       [](const PictureTarget& t) {
         core::WalkLine(t, 3, 4, 200, 57, DrawColor);
         core::WalkLine(t, 250, 10, -240, 180, DrawColor);
         // LineAbs takes the end point and WalkLine the distance to it: 300 - (-40) = 340 and 90 -
         // 150 = -60.
         core::WalkLine(t, -40, 150, 340, -60, DrawColor);
         core::WalkLine(t, 128, 0, 0, 230, DrawColor);
       }},
      {"circles",
       [] {
         Circle(120, 100, 60);
         Circle(250, 190, 30);
         Circle(5, 5, 20);
         FillCircle(60, 102, 25);
         FillCircle(240, 195, 40);
       },
       [](const PictureTarget& t) {
         core::WalkCircle(t, 120, 100, 60, DrawColor);
         core::WalkCircle(t, 250, 190, 30, DrawColor);
         core::WalkCircle(t, 5, 5, 20, DrawColor);
         core::WalkFillCircle(t, 60, 102, 25, DrawColor);
         core::WalkFillCircle(t, 240, 195, 40, DrawColor);
       }},
      {"glyphs",
       [&] {
         glyphs(10, 96, "Seam 42", false, nullptr);
         glyphs(230, 190, "edge", true, nullptr);
       },
       [&](const PictureTarget& t) {
         glyphs(10, 96, "Seam 42", false, &t);
         glyphs(230, 190, "edge", true, &t);
       }},
      {"run table",
       [&] {
         PutSprite(0, 20, 98, sprite_);
         // Twelve columns from 250 and nine rows from 195 leave six columns and four rows beyond
         // the picture, though still on the screen.
         PutSprite(0, 250, 195, sprite_);
         PutSpriteSlant(0, 4, 30, sprite_);
       },
       [&](const PictureTarget& t) {
         sprite::WalkRuns(t, 0, 20, 98, sprite_, 0);
         sprite::WalkRuns(t, 0, 250, 195, sprite_, 0);
         // A slant of 1 starts each row one pixel further left, so from x = 4 the sixth row begins
         // at -1 and crosses the left edge.
         sprite::WalkRuns(t, 0, 4, 30, sprite_, 1);
       }},
      {"bars",
       [] {
         Bar(10, 90, 300, 120);
         Bar(-5, 190, 50, 30);
       },
       [](const PictureTarget& t) {
         core::WalkBar(t, 10, 90, 300, 120, DrawColor);
         core::WalkBar(t, -5, 190, 50, 30, DrawColor);
       }},
      {"rows and zoom",
       [&] {
         PutImage(0, 100, 20, sprite_);
         PutImageSlant(0, 2, 150, sprite_);
         PutSpriteZoomXY(3, 2, 160, 90, sprite_);
         PutImageZoomXY(5, 3, 230, 180, sprite_);
       },
       [&](const PictureTarget& t) {
         sprite::WalkRows(t, 0, 100, 20, sprite_, 0);
         sprite::WalkRows(t, 0, 2, 150, sprite_, 1);
         // The last argument separates the pair: true goes with PutSpriteZoomXY, false with
         // PutImageZoomXY.
         sprite::WalkZoom(t, kPictureWidth, 3, 2, 160, 90, sprite_, 12, true);
         sprite::WalkZoom(t, kPictureWidth, 5, 3, 230, 180, sprite_, 12, false);
       }},
  };
  for (const Drawing& drawing : drawings) {
    // Both surfaces are cleared so that no drawing is judged by the pixels of the one before. The
    // guards are not refilled: a damaged one is reported again for later drawings, and the first
    // name is the one that counts.
    testsupport::FillScreen(0);
    std::fill_n(buffer_.begin() + kGuard, kPictureBytes, 0);
    DrawColor = 77;
    BackColor = 5;
    drawing.onScreen();
    drawing.inPicture(Picture());
    ExpectSamePixels(drawing.name);
  }
}

// Whatever the coordinates, the picture's rows never reach outside its buffer.
TEST_P(Seam, ThePictureDropsStoresOffItsEdges) {
  using namespace zelmora;
  const PictureTarget t = Picture();
  // The last places inside (199, 255), the first outside (200, 256), and values that would change
  // if cut to 16 bits: -65536 would become 0 and land in the picture.
  const int32_t places[] = {-70000, -65536, -257, -256, -1, 0, 199, 200, 255, 256, 65535, 70000};
  // Longer than a row of 256, so a copy from column 0 already runs 44 bytes over the right edge,
  // and one from -256 still covers columns 0 to 43.
  const uint8_t source[300] = {1, 2, 3};
  for (int32_t y : places) {
    for (int32_t x : places) {
      auto row = t.Row(y);
      row.Pixel(x, 9);
      row.Copy(x, source, 300);
      row.Fill(x, 300, 9);
      row.CopyPixels(x, source, 300, true);
      row.Restore(x, 0, 9);
    }
  }
  // This outline passes far outside the picture, while the disc below covers only part of it.
  core::WalkCircle(t, 128, 100, 32000, 9);
  core::WalkFillCircle(t, -300, 500, 700, 9);
  // The line ends at (-1, -1), one step short of the picture's first pixel.
  core::WalkLine(t, -32768, -32768, 32767, 32767, 9);
  ExpectGuardsKept("far stores");
}

INSTANTIATE_TEST_SUITE_P(Cards, Seam, ::testing::ValuesIn(testsupport::kCards), testsupport::CardName);

}  // namespace
