// The API from C: the records, passed by pointer, draw what the reference forms
// draw, and C lays out the records and reads the constants as C++ does.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "records.h"
#include "support/graphics.h"
#include "zelmora/zelmora.h"

namespace {

// CDrawWithRecords, step for step, through the reference forms.
uint16_t DrawWithReferences() {
  Sprite s = {};
  GetImage(8, 8, 24, 12, s);
  PutImage(0, 100, 40, s);
  PutImageZoomXY(2, 3, 140, 40, s);
  // Colour 0 goes into plane 0 before BuildHash, because the later PutSprite treats 0 as
  // transparent and draws through the run table.
  DrawColor = 0;
  PutPlanePixel(0, 3, 3, s);
  PutPlanePixel(0, 4, 3, s);
  BuildHash(s);
  PutSprite(0, 220, 40, s);
  MirrorPlane(0, s);
  PutImage(0, 260, 40, s);
  ViewRect view;
  SetView(20, 120, 50, 20, view);
  BackColor = 77;
  ClearView(view);
  // The checksum is taken after MirrorPlane and before FreeSprite, so it covers the altered pixels
  // while the sprite still holds them.
  const uint16_t sum = SpriteChecksum(s);
  FreeSprite(s);
  return sum;
}

TEST(CApi, RecordsByPointerDrawWhatTheReferenceFormsDraw) {
  testsupport::StartGraphics(0x101);
  // Read before the C scene takes its image, so an equal reading afterwards shows that FreeSprite
  // gave the block back.
  const uint32_t heap = platform::FarCoreLeft();
  const std::vector<uint8_t> busy = testsupport::FillBusy();
  const uint16_t fromC = CDrawWithRecords();
  const std::vector<uint8_t> drawnByC = testsupport::ScreenRect(0, 0, 640, 480);
  EXPECT_NE(drawnByC, busy) << "the C scene drew nothing";
  EXPECT_EQ(platform::FarCoreLeft(), heap) << "the C scene kept a block";

  // The same starting picture again. Without it the C scene's drawing would still be on the
  // screen, and a call missing from the C++ scene could go unnoticed.
  testsupport::FillBusy();
  const uint16_t fromCpp = DrawWithReferences();
  EXPECT_EQ(fromC, fromCpp);
  EXPECT_EQ(drawnByC, testsupport::ScreenRect(0, 0, 640, 480));
}

TEST(CApi, CSeesTheRecordsAndConstantsAsCppDoes) {
  const long cpp[] = {
      sizeof(Sprite), offsetof(Sprite, hashSize), offsetof(Sprite, hash),
      offsetof(Sprite, pixels), sizeof(ScrollRegion), offsetof(ScrollRegion, text),
      offsetof(ScrollRegion, column), sizeof(ViewRect), sizeof(RegisterBlock),
      offsetof(RegisterBlock, flags), sizeof(platform::TimeOfDay),
      KeyF10, KeyDel, PcxNotOnePlane, PcxNotOpened, FilterFileBytes, FilterNotSaved, VirtualBytes, HashMaxBytes,
      TmpBufferSize, PlaneCancelled, SpriteRegrab, MouseAbsent, ErrorFatal, ScrollTextEnd, FontDataBytes,
      PaletteBytes,
  };
  const int count = static_cast<int>(std::size(cpp));
  // This has to stop the test on a mismatch, since CFact does not check its index and the loop
  // would read past the C table.
  ASSERT_EQ(CFactCount, count) << "the two tables name different facts";
  for (int i = 0; i < count; ++i) EXPECT_EQ(CFact(i), cpp[i]) << "fact " << i;
}

}  // namespace
