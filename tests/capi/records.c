// The record routines and constants as a C program reaches them.
#include "records.h"

#include <zelmora/zelmora.h>

// Calls, coordinates and colours must match DrawWithReferences in capi_test.cpp, which is compared
// with this scene by checksum and by screen.
uint16_t CDrawWithRecords(void) {
  // C11 has no empty initialiser, so the 0 is written out; the remaining fields become zero too.
  Sprite s = {0};
  GetImage(8, 8, 24, 12, &s);
  PutImage(0, 100, 40, &s);
  PutImageZoomXY(2, 3, 140, 40, &s);
  DrawColor = 0;
  PutPlanePixel(0, 3, 3, &s);
  PutPlanePixel(0, 4, 3, &s);
  BuildHash(&s);
  PutSprite(0, 220, 40, &s);
  MirrorPlane(0, &s);
  PutImage(0, 260, 40, &s);
  ViewRect view;
  SetView(20, 120, 50, 20, &view);
  BackColor = 77;
  ClearView(&view);
  const uint16_t sum = SpriteChecksum(&s);
  FreeSprite(&s);
  return sum;
}

// Keep in the order of the C++ side's table.
static const long facts[] = {
    (long)sizeof(Sprite), (long)offsetof(Sprite, hashSize), (long)offsetof(Sprite, hash),
    (long)offsetof(Sprite, pixels), (long)sizeof(ScrollRegion), (long)offsetof(ScrollRegion, text),
    (long)offsetof(ScrollRegion, column), (long)sizeof(ViewRect), (long)sizeof(RegisterBlock),
    (long)offsetof(RegisterBlock, flags), (long)sizeof(TimeOfDay),
    KeyF10, KeyDel, PcxNotOnePlane, PcxNotOpened, FilterFileBytes, FilterNotSaved, VirtualBytes, HashMaxBytes,
    TmpBufferSize, PlaneCancelled, SpriteRegrab, MouseAbsent, ErrorFatal, ScrollTextEnd, FontDataBytes,
    PaletteBytes,
};
// Taken from the array itself, so a new entry raises the count and the C++ table must gain one at
// the same place.
const int CFactCount = (int)(sizeof facts / sizeof facts[0]);

// The index is not checked: it must be from 0 to CFactCount - 1.
long CFact(int index) { return facts[index]; }
