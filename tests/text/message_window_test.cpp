#include <gtest/gtest.h>

#include <vector>

#include "screen_reading.h"
#include "support/glyphs.h"
#include "support/graphics.h"
#include "zelmora/zelmora.h"

namespace {

constexpr uint8_t kOld = 77;

struct Probe { int x, y; uint8_t colour; };

// MessageWindow(100, 200, 120, 50, "Hi") with the built-in font: frame x 94..225,
// rows 184..255; title bar rows 188..198; plate x 145..170, rows 185..197.
const Probe kFrame[] = {
    {94, 184, 4},   {150, 184, 4},  {94, 220, 4},                    // outer top and left
    {225, 184, 12}, {225, 220, 12}, {160, 255, 12}, {94, 255, 12},   // outer bottom and right
    {95, 220, 8},   {96, 220, 8},   {223, 220, 8},  {224, 220, 8},   // frames beside the outer edge
    {97, 220, 10},  {98, 220, 10},  {221, 220, 10}, {222, 220, 10},  // frames beside the client
    {120, 190, 10}, {120, 198, 10}, {98, 199, 10},                   // title bar
    {99, 199, 12},  {99, 220, 12},  {150, 199, 12},                  // client outline
    {220, 220, 8},  {150, 250, 8},  {99, 250, 8},                    // client bottom and right
    {147, 190, 8},  {145, 190, 4},  {170, 190, 4},  {171, 190, 10},  // title plate
    {93, 220, kOld}, {226, 220, kOld}, {150, 183, kOld}, {150, 256, kOld},  // outside
};

class Windows : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartGraphics(0x101);
    testsupport::FillScreen(kOld);
    DrawColor = 33;
    TextOpaque = 1;
  }
};

TEST_F(Windows, FrameTitleBarAndPlateHaveTheirColours) {
  for (uint8_t back : {0, 7}) {
    BackColor = back;
    MessageWindow(100, 200, 120, 50, "Hi");
    for (const Probe& p : kFrame)
      EXPECT_EQ(testsupport::VideoPixel(p.x, p.y), p.colour) << p.x << "," << p.y << " back " << int(back);
  }
}

TEST_F(Windows, ClientIsFilledWithBackColorUnlessItIsZero) {
  struct Case { uint8_t back, client; };
  for (const Case& c : {Case{0, kOld}, Case{7, 7}}) {
    testsupport::FillScreen(kOld);
    BackColor = c.back;
    MessageWindow(100, 200, 120, 50, "Hi");
    EXPECT_EQ(textcheck::CountColour(100, 200, 220, 250, c.client), 120 * 50) << int(c.back);
  }
}

TEST_F(Windows, TitleIsCentredOnThePlateAndTheStateIsKept) {
  BackColor = 7;
  TitleColor = 150;
  MessageWindow(100, 200, 120, 50, "Hi");
  EXPECT_EQ(testsupport::CellRows(149, 185, 14, 150), testsupport::GlyphRows('H'));
  EXPECT_EQ(testsupport::CellRows(158, 185, 14, 150), testsupport::GlyphRows('i'));
  // The title is drawn transparently over the plate although TextOpaque was set.
  EXPECT_EQ(testsupport::VideoPixel(149, 185), 8);
  EXPECT_EQ(TextX, 149 + 2 * 9);
  EXPECT_EQ(TextY, 185);
  EXPECT_EQ(DrawColor, 33);
  EXPECT_EQ(BackColor, 7);
  EXPECT_EQ(TextOpaque, 1);
  EXPECT_EQ(TitleColor, 150);
  EXPECT_EQ(ScreenDirty, 1);
}

// A plate wider than its client overhangs both sides evenly instead of being
// thrown far to the right.
TEST_F(Windows, PlateWiderThanTheClientStaysCentred) {
  BackColor = 7;
  MessageWindow(300, 300, 20, 30, "WIDE");  // tw 40: plate from x 290
  EXPECT_EQ(TextX, 290 + 4 * 9);
  EXPECT_EQ(testsupport::CellRows(290, 285, 14, 255), testsupport::GlyphRows('W'));
  EXPECT_EQ(testsupport::VideoPixel(286, 290), 4);
  EXPECT_EQ(testsupport::VideoPixel(329, 290), 4);
}

}  // namespace
