// Internals of banked access shared by the mode set and the primitives: the table
// build, which pixels are on the screen, the bank of a pixel, window moves and the
// clipped span fill.
#pragma once
#include <cstdint>

#include "zelmora/core/bank.h"
#include "zelmora/core/graphstate.h"

namespace zelmora::core {

constexpr int kTableRows = 480;  // rows of BankSplit and BankStart
constexpr uint32_t kWindowBytes = 64 * 1024;  // one view of video memory, one bank

// The 64 KB banks a picture of `bytes` bytes fills, the last one perhaps in part,
// and how many bytes of that last bank it uses.
constexpr uint32_t BanksFor(uint32_t bytes) { return (bytes + kWindowBytes - 1) / kWindowBytes; }
constexpr uint32_t LastBankBytes(uint32_t bytes) { return bytes - (BanksFor(bytes) - 1) * kWindowBytes; }

// The pictures of the three modes, in bytes.
constexpr uint32_t kVgaBytes = 320 * 200;
constexpr uint32_t kVesa400Bytes = 640 * 400;
constexpr uint32_t kVesa480Bytes = 640 * 480;

// Fills BankSplit and BankStart for 480 rows from ScreenWidth and BankStep.
void BuildBankTables();

// Rows the card shows: ScreenHeight, or all 480 under emulation, whose strip below
// the 400-row picture carries the emulation label.
inline int32_t VisibleRows() {
  return EmulationMode ? kTableRows : (ScreenHeight < kTableRows ? ScreenHeight : kTableRows);
}
// Unsigned, so that a negative coordinate fails the one comparison; the rows of
// the picture are asked first, as nearly every drawn row is one of them.
inline bool RowVisible(int32_t y) {
  const auto row = static_cast<uint32_t>(y);
  return row < kTableRows && (row < ScreenHeight || EmulationMode != 0);
}
inline bool PixelVisible(int32_t x, int32_t y) { return static_cast<uint32_t>(x) < ScreenWidth && RowVisible(y); }

// Window offset of pixel (x, y): the 16-bit product and sum, wrapping.
inline uint16_t PixelOffset(int32_t x, int32_t y, uint16_t width) {
  return static_cast<uint16_t>(static_cast<uint32_t>(y) * width + static_cast<uint32_t>(x));
}

// Window position of the bank that holds pixel (x, y) of a visible row: on a
// crossing row, the row's left part still lies in the previous row's bank.
inline uint8_t BankOf(int32_t x, int32_t y) {
  const uint16_t split = BankSplit[y];
  return split != 0 && static_cast<uint16_t>(x) < split ? BankStart[y - 1] : BankStart[y];
}

// The runs of rows wholly in one bank, found once from BankSplit, BankStart and
// ScreenWidth so that a walk learns how far its window reaches without scanning
// the tables: row y's run is the rows around it in its bank that cross none and
// follow each other in the window without wrapping. A row not wholly in one bank
// has none (first y + 1, last y - 1).
struct BankRuns {
  int16_t first[kTableRows];
  int16_t last[kTableRows];
  uint16_t width;  // the ScreenWidth they were found for
};
extern BankRuns RowRuns;

// Finds RowRuns from the tables as they are now. BuildBankTables calls it, and so
// must whoever writes BankSplit or BankStart by hand; a ScreenWidth set by hand is
// noticed by RunInOneBank.
void IndexBankRuns();

// Row y's place in the window, found with RowRuns for the span's short path: its
// first byte's offset << 16, and in the low half its bank when the row lies wholly
// in one bank without wrapping in the window, kNotStraight otherwise (no bank).
struct RowPlaces {
  static constexpr uint32_t kNotStraight = 0x100;
  uint32_t entry[kTableRows];
};
extern RowPlaces RowPlace;

// How many rows from y on (y, y + step, ...; step +1 or -1) lie on the screen in
// y's run; 0 when row y is not wholly in one bank on the screen.
inline int32_t RunInOneBank(int32_t y, int32_t step) {
  if (!RowVisible(y)) return 0;
  if (RowRuns.width != ScreenWidth) IndexBankRuns();
  if (step < 0) return y - RowRuns.first[y] + 1;
  const int32_t last = RowRuns.last[y] < VisibleRows() ? RowRuns.last[y] : VisibleRows() - 1;
  return last - y + 1;
}

// Put the write or read window on `bank`, programming it only when it differs.
void MoveWriteBank(uint8_t bank);
void MoveReadBank(uint8_t bank);

// HLine without ScreenDirty: len bytes of colour from (x, y), clipped to the row;
// rows off the screen and negative lengths draw nothing.
void FillSpan(int32_t x, int32_t y, int32_t len, uint8_t colour);

enum class Empty : bool;

// GetSpan for any row and length: the part on the screen is read into dst (at
// its place in dst), the rest of dst is left alone. `empty` as for ClipSpan.
void ReadSpan(uint8_t* dst, int32_t x, int32_t y, int64_t len, Empty empty);

// GetPixel for any coordinates: 0 off the screen.
uint8_t ReadPixel(int32_t x, int32_t y);

}  // namespace zelmora::core
