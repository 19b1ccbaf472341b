// Pictures: PCX files (version 5, 8 bits, one plane, run-length coded, 256-colour
// palette at the end) shown in a view rectangle or turned into PIX files, and
// rectangles of PIX files (the one-image sprite-file layout) shown in a view.
#pragma once
#include <stdint.h>

#include "zelmora/core/linkage.h"

ZELMORA_BEGIN_C

// A screen rectangle that the picture loaders draw into.
typedef struct ViewRect {
  int16_t x;        // top-left corner on the screen
  int16_t y;
  uint16_t width;   // pixels
  uint16_t height;
} ViewRect;

extern ViewRect PcxView;        // the whole screen, set at every mode set

extern uint16_t PcxSrcX;        // first picture column LoadPcxView shows; clamped by it
extern uint16_t PcxSrcY;        // first picture line LoadPcxView shows; clamped by it
extern uint16_t PcxRight;       // the picture's last column, from ReadPcxHeader
extern uint16_t PcxBottom;      // the picture's last line, from ReadPcxHeader
extern uint16_t PcxLineLast;    // bytes per coded line - 1, from ReadPcxHeader
extern uint8_t PcxSetPalette;   // 1: LoadPcxView sends the picture's palette to the DAC

// Result codes of ReadPcxHeader: refusals are negative, remarks positive.
ZELMORA_CONSTANT(int16_t, PcxNotOpened, -1);        // no such file, or it cannot be read
ZELMORA_CONSTANT(int16_t, PcxNotPcx, -2);           // manufacturer is not 10
ZELMORA_CONSTANT(int16_t, PcxNotVersion5, -3);      // version byte is not 5
ZELMORA_CONSTANT(int16_t, PcxNotRunLength, -4);     // not run-length coded
ZELMORA_CONSTANT(int16_t, PcxNot8Bits, -5);         // not 8 bits a pixel
ZELMORA_CONSTANT(int16_t, PcxNoPalette, -6);        // no palette marker 12 at 769 bytes before the end
ZELMORA_CONSTANT(int16_t, PcxNotOnePlane, -10);     // more than one colour plane (a 24-bit PCX has 3)
ZELMORA_CONSTANT(int16_t, PcxWider, 1);             // wider than the screen
ZELMORA_CONSTANT(int16_t, PcxTaller, 2);            // taller than the screen
ZELMORA_CONSTANT(int16_t, PcxLongLines, 3);         // bytes per line exceed ScreenWidth
ZELMORA_CONSTANT(int16_t, PcxXminSet, 6);           // the picture's left edge is not 0
ZELMORA_CONSTANT(int16_t, PcxYminSet, 7);           // the picture's top edge is not 0

// Reads and checks the header, sets PcxRight, PcxBottom, PcxLineLast and loads the
// palette into LibraryPalette; a code above (the last remark of 6, 7, 1, 2, 3 wins).
int16_t ReadPcxHeader(const char* path);
// The picture in view from (PcxSrcX, PcxSrcY) on: 0; -2 header rejected (a missing
// file too: ReadPcxHeader says which, and no message window opens), -1 not opened
// after the header was read, -3 lines too long, -4 the picture ends before the view
// is full.
int16_t LoadPcxView(const ViewRect* view, const char* path);
// LoadPcxView(PcxView, path): 0 shown; -2 not shown, the file missing or its header
// refused (ReadPcxHeader(path) tells which: -1 no such file, -10 a 24-bit picture,
// -6 no 256-colour palette, ...), -3 lines over 30,000 bytes, -4 the picture ends early.
int16_t LoadPcx(const char* path);
// A PCX file as a PIX file of whole coded lines (padding included): 0; -1 PCX not
// opened, -2 header rejected (or 65,536 lines or bytes a line, more than a PIX
// header holds), -3 PIX not created, -4 the picture ends early (no PIX file is written).
int16_t PcxToPix(const char* pcxPath, const char* pixPath);
// Frame `frame` of a PIX file from (sx, sy) in view, the rest of the view in
// BackColor: 0, or -1 when not found.
int16_t LoadPixView(uint16_t sx, uint16_t sy, uint16_t frame, const ViewRect* view, const char* path);
// view = (x, y, w, h) with w and h cut to the screen.
void SetView(int16_t x, int16_t y, uint16_t w, uint16_t h, ViewRect* view);
void ClearView(const ViewRect* view);  // the view filled with BackColor

ZELMORA_END_C

#ifdef __cplusplus
// The records by reference, for C++ callers.
inline int16_t LoadPcxView(const ViewRect& view, const char* path) { return LoadPcxView(&view, path); }
inline int16_t LoadPixView(uint16_t sx, uint16_t sy, uint16_t frame, const ViewRect& view, const char* path) {
  return LoadPixView(sx, sy, frame, &view, path);
}
inline void SetView(int16_t x, int16_t y, uint16_t w, uint16_t h, ViewRect& view) { SetView(x, y, w, h, &view); }
inline void ClearView(const ViewRect& view) { ClearView(&view); }
#endif
