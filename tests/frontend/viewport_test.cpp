// The aspect and scale rule of the window.
#include "zelmora/platform/frontend/viewport.h"

#include <gtest/gtest.h>

namespace pc::frontend {
namespace {

TEST(Viewport, Mode13IsShownAtFourToThreeUnlessSquarePixelsAreAsked) {
  // The width stays and the height becomes 320 * 3 / 4 = 240.
  EXPECT_EQ(ShownSize(320, 200, Aspect::Crt).height, 240);
  EXPECT_EQ(ShownSize(320, 200, Aspect::Square).height, 200);
  // These modes keep their own height under both settings, even 640 x 400 and 640 x 350, which are
  // not 4:3 either.
  for (Aspect aspect : {Aspect::Crt, Aspect::Square}) {
    EXPECT_EQ(ShownSize(640, 480, aspect).height, 480);
    EXPECT_EQ(ShownSize(640, 400, aspect).height, 400);
    EXPECT_EQ(ShownSize(640, 350, aspect).height, 350);
    EXPECT_EQ(ShownSize(320, 200, aspect).width, 320);
  }
}

TEST(Viewport, PictureTakesTheLargestIntegerScaleAndIsCentred) {
  struct Case {
    Size shown, window;
    Rect expected;
  };
  // The scale is the smaller of the two whole quotients: 1920 / 640 = 3 but 1080 / 400 = 2, so 640
  // x 400 is shown at 2. Half of what is left over goes before the picture, rounded down: (1279 -
  // 640) / 2 = 319.
  const Case cases[] = {
      {{640, 480}, {640, 480}, {0, 0, 640, 480}},         // 1:1
      {{640, 480}, {1279, 959}, {319, 239, 640, 480}},    // one short of scale 2
      {{640, 480}, {1280, 960}, {0, 0, 1280, 960}},
      {{640, 400}, {1920, 1080}, {320, 140, 1280, 800}},  // height limits the scale
      {{320, 240}, {1920, 1080}, {320, 60, 1280, 960}},    // 320x200 at 4:3, scale 4
      {{320, 200}, {1000, 1000}, {20, 200, 960, 600}},    // width limits the scale
  };
  for (const Case& c : cases) {
    const Rect r = Letterbox(c.shown, c.window);
    EXPECT_EQ(r.x, c.expected.x) << c.window.width << "x" << c.window.height;
    EXPECT_EQ(r.y, c.expected.y) << c.window.width << "x" << c.window.height;
    EXPECT_EQ(r.width, c.expected.width) << c.window.width << "x" << c.window.height;
    EXPECT_EQ(r.height, c.expected.height) << c.window.width << "x" << c.window.height;
  }
}

TEST(Viewport, WindowSmallerThanThePictureShrinksItWithItsAspect) {
  // Below scale 1 the factor may be a fraction: 320 / 640 is the tighter limit, so both sides are
  // halved and y is (480 - 240) / 2 = 120.
  const Rect narrow = Letterbox({640, 480}, {320, 480});
  EXPECT_EQ(narrow.width, 320);
  EXPECT_EQ(narrow.height, 240);
  EXPECT_EQ(narrow.y, 120);
  const Rect low = Letterbox({640, 480}, {640, 240});
  EXPECT_EQ(low.width, 320);
  EXPECT_EQ(low.height, 240);
  EXPECT_EQ(low.x, 160);
  // A window without any area has to give an empty picture.
  const Rect none = Letterbox({640, 480}, {0, 0});
  EXPECT_EQ(none.width, 0);
}

TEST(Viewport, FittingScaleIsAtLeastOne) {
  EXPECT_EQ(FittingScale({640, 480}, {100, 100}), 1);
  // 1728 / 320 gives 5 and 972 / 240 gives 4; the smaller one fits.
  EXPECT_EQ(FittingScale({320, 240}, {1728, 972}), 4);
}

TEST(Viewport, SettingsAcceptTheirDocumentedValuesOnly) {
  EXPECT_EQ(ParseAspect(nullptr), Aspect::Crt);
  EXPECT_EQ(ParseAspect(""), Aspect::Crt);
  EXPECT_EQ(ParseAspect("4:3"), Aspect::Crt);
  EXPECT_EQ(ParseAspect("square"), Aspect::Square);
  // Refused text gives no value at all, which keeps it apart from the default that null and empty
  // text give. Case matters.
  for (const char* bad : {"Square", "16:9", "1"}) EXPECT_FALSE(ParseAspect(bad).has_value()) << bad;

  // 0 means that no scale was set, which is why the text "0" is itself refused below.
  EXPECT_EQ(ParseScale(nullptr), 0);
  EXPECT_EQ(ParseScale(""), 0);
  EXPECT_EQ(ParseScale("1"), 1);
  EXPECT_EQ(ParseScale("16"), 16);
  for (const char* bad : {"0", "17", "2x", "-1", "003", " 2", "99999999999"}) {
    EXPECT_FALSE(ParseScale(bad).has_value()) << bad;
  }
}

}  // namespace
}  // namespace pc::frontend
