// Banked access to video memory: the bank tables, the window calls and the eleven
// operations. Out of the screen, pixels and rows are skipped and spans are clipped
// to their row, so no table is read outside its 480 rows.
#include "zelmora/core/bank.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "zelmora/core/bank_internal.h"
#include "zelmora/core/graphstate.h"
#include "zelmora/core/byte_moves.h"
#include "zelmora/core/rows.h"
#include "zelmora/core/screen_target.h"
#include "zelmora/platform/platform.h"

uint16_t BankSplit[480];
uint8_t BankStart[480];

namespace zelmora::core {

BankRuns RowRuns;  // width 0 until the first query or mode set finds them
RowPlaces RowPlace;  // valid while RowRuns.width is ScreenWidth
namespace {
// ScreenWidth once PutPixel has found RowRuns made for it, so that one compare tells
// both that and whether a stretch of pixels without the "same bank?" branch is on
// (0x10000 | the width); every new index drops it.
uint32_t PixelKey;

// VESA 4F05h, set position: `window` 0 is A, 1 is B; the status stays in VesaRegs.ax.
void ProgramWindow(uint8_t window, uint8_t position) {
  VesaRegs.ax = 0x4F05;
  VesaRegs.bx = window;
  VesaRegs.dx = position;
  platform::Interrupt(0x10, VesaRegs);
}

// One side of the banked access: the write window or the read window.
struct Side {
  uint8_t& bank;
  void (*program)();
};
Side WriteSide() { return {WriteBank, SetWriteWindow}; }
Side ReadSide() { return {ReadBank, SetReadWindow}; }

void MoveBank(Side side, uint8_t bank) {
  if (side.bank != bank) {
    side.bank = bank;
    side.program();
  }
}

// A crossing row programs the window on every call, even when the bank is unchanged.
void SelectBank(Side side, int16_t x, int16_t y) {
  if (!RowVisible(y)) return;
  if (BankSplit[y] == 0) {
    MoveBank(side, BankStart[y]);
    return;
  }
  side.bank = BankOf(x, y);
  side.program();
}

// Walks a span of one row through the banks: left of, right of, or across the
// row's crossing. move(windowOffset, index, count) moves `count` bytes of the span
// starting at its byte `index`.
template <typename Move>
void WalkSpan(Side side, int32_t x, int32_t y, uint16_t len, Move move) {
  const uint16_t split = BankSplit[y];
  const uint16_t ux = static_cast<uint16_t>(x);
  const uint16_t offset = PixelOffset(x, y, ScreenWidth);
  if (split == 0) {
    MoveBank(side, BankStart[y]);
    move(offset, 0, len);
  } else if (static_cast<uint16_t>(ux + len) < split) {
    MoveBank(side, BankStart[y - 1]);
    move(offset, 0, len);
  } else if (split <= ux) {
    MoveBank(side, BankStart[y]);
    move(static_cast<uint16_t>(ux - split), 0, len);
  } else {
    const uint16_t left = static_cast<uint16_t>(split - ux);
    MoveBank(side, BankStart[y - 1]);
    move(offset, 0, left);
    side.bank = BankStart[y];
    side.program();
    move(0, left, static_cast<uint16_t>(len - left));
  }
}

// The first row from `row` on, and before `end`, that does not start in `bank`
// (`end` when all do): eight table bytes at a time, as the rows of a bank are many.
int32_t RunOfBank(int32_t row, int32_t end, uint8_t bank) {
  const uint64_t banks = 0x0101010101010101u * bank;
  for (; row + 8 <= end; row += 8) {
    uint64_t eight;
    std::memcpy(&eight, BankStart + row, 8);
    if (const uint64_t other = eight ^ banks; other != 0) {
      // The lowest byte that differs is the first row: the bytes load in row order.
      const int first = std::endian::native == std::endian::little ? std::countr_zero(other) : std::countl_zero(other);
      return row + first / 8;
    }
  }
  while (row < end && BankStart[row] == bank) ++row;
  return row;
}

// RowPlace from the tables as they are now, for RowRuns.width.
void IndexRowPlaces() {
  const auto width = RowRuns.width;
  for (int y = 0; y < kTableRows; ++y) {
    const uint32_t offset = PixelOffset(0, y, width);
    const bool straight = BankSplit[y] == 0 && offset + width <= kWindowBytes;
    RowPlace.entry[y] = offset << 16 | (straight ? BankStart[y] : RowPlaces::kNotStraight);
  }
}

}  // namespace

void BuildBankTables() {
  uint8_t counter = 0;
  uint16_t rest = 0;
  for (int y = 0; y < kTableRows; ++y) {
    if (rest != 0 && rest < ScreenWidth) {
      BankSplit[y] = rest;
      counter = static_cast<uint8_t>(counter + BankStep);
    } else {
      BankSplit[y] = 0;
    }
    BankStart[y] = counter;
    rest = static_cast<uint16_t>(rest - ScreenWidth);
  }
  IndexBankRuns();
}

void IndexBankRuns() {
  const uint32_t width = ScreenWidth;
  const auto whole = [width](int y) {
    return BankSplit[y] == 0 && PixelOffset(0, y, static_cast<uint16_t>(width)) + width <= kWindowBytes;
  };
  // Row y continues row y - 1's run: the same bank, and its bytes right after them.
  const auto continues = [&](int y) {
    return BankStart[y] == BankStart[y - 1] &&
           PixelOffset(0, y - 1, static_cast<uint16_t>(width)) + width == PixelOffset(0, y, static_cast<uint16_t>(width));
  };
  bool inRun = false;
  for (int y = 0, first = 0; y < kTableRows; ++y) {
    const bool straight = whole(y);
    if (straight && !(inRun && continues(y))) first = y;
    RowRuns.first[y] = static_cast<int16_t>(straight ? first : y + 1);
    inRun = straight;
  }
  inRun = false;
  for (int y = kTableRows - 1, last = y; y >= 0; --y) {
    const bool straight = whole(y);
    if (straight && !(inRun && continues(y + 1))) last = y;
    RowRuns.last[y] = static_cast<int16_t>(straight ? last : y - 1);
    inRun = straight;
  }
  RowRuns.width = static_cast<uint16_t>(width);
  PixelKey = 0;
  IndexRowPlaces();
}

void MoveWriteBank(uint8_t bank) { MoveBank(WriteSide(), bank); }

void MoveReadBank(uint8_t bank) { MoveBank(ReadSide(), bank); }

namespace {

// Spans that are not on a row in the bank the write window shows, kept out of line
// so that the common span's path needs no stack frame.
// A ScreenWidth set by hand finds the row table again here, as RunInOneBank does.
[[gnu::noinline]] void FillOther(int32_t x, int32_t y, int32_t len, uint8_t colour) {
  if (RowRuns.width != ScreenWidth) IndexBankRuns();
  ScreenRow(y).Fill(x, len, colour);
}
[[gnu::noinline]] void CopyOther(int32_t x, int32_t y, const uint8_t* src, int32_t len) {
  if (RowRuns.width != ScreenWidth) IndexBankRuns();
  ScreenRow(y).Copy(x, src, len, Empty::Kept);
}

// The common span lies wholly on a row in one bank that the write window already
// shows: it is stored as ScreenRow stores it, without a window call. Where it goes
// in the view; null for every other span. One table entry answers for the row.
uint8_t* InWriteWindow(int32_t x, int32_t y, uint32_t len) {
  const uint32_t width = ScreenWidth;
  if (!RowVisible(y) || RowRuns.width != width) return nullptr;
  const uint32_t entry = RowPlace.entry[y];
  const auto ux = static_cast<uint32_t>(x);
  // Unsigned: a negative x or length, or none, fails the same comparisons.
  if ((entry & 0xFFFF) != WriteBank || ux >= width || len - 1 >= width - ux) return nullptr;
  return platform::WriteView() + (entry >> 16) + ux;
}

}  // namespace

void FillSpan(int32_t x, int32_t y, int32_t len, uint8_t colour) {
  uint8_t* const at = InWriteWindow(x, y, static_cast<uint32_t>(len));
  if (at == nullptr) return FillOther(x, y, len, colour);
  std::memset(at, colour, static_cast<uint32_t>(len));
}

void ReadSpan(uint8_t* dst, int32_t x, int32_t y, int64_t len, Empty empty) {
  uint32_t skipped;
  if (!RowVisible(y) || !ClipSpan(x, len, skipped, ScreenWidth, empty)) return;
  dst += skipped;
  WalkSpan(ReadSide(), x, y, static_cast<uint16_t>(len),
           [dst](uint16_t offset, uint16_t index, uint16_t n) {
             CopyFromWindow(dst + index, platform::ReadView(), offset, n);
           });
}

uint8_t ReadPixel(int32_t x, int32_t y) {
  if (!PixelVisible(x, y)) return 0;
  SelectReadBank(static_cast<int16_t>(x), static_cast<int16_t>(y));
  return platform::ReadView()[PixelOffset(x, y, ScreenWidth)];
}

namespace {

// A crossing row's call, made for every pixel, is SetWriteWindow's, set here inline.
[[gnu::always_inline]] inline void StoreCrossing(int32_t x, int32_t y, uint8_t colour) {
  const auto x16 = static_cast<int16_t>(x), y16 = static_cast<int16_t>(y);
  if (RowVisible(y16) && BankSplit[y16] != 0) {
    const uint8_t bank = BankOf(x16, y16);
    WriteBank = bank;
    ProgramWindow(0, bank);
    if (WindowB == 0) ReadBank = bank;
  } else {
    SelectWriteBank(x16, y16);
  }
  platform::WriteView()[PixelOffset(x, y, ScreenWidth)] = colour;
}

// Out of the way of the pixels of rows in one bank, which need at most one move.
[[gnu::noinline]] void CrossingPixel(int32_t x, int32_t y, uint8_t colour) { StoreCrossing(x, y, colour); }

}  // namespace

void PixelBanked(int32_t x, int32_t y, uint8_t colour) {
  if (BankSplit[y] != 0) [[unlikely]] {
    CrossingPixel(x, y, colour);
    return;
  }
  MoveBank(WriteSide(), BankStart[y]);
  platform::WriteView()[PixelOffset(x, y, ScreenWidth)] = colour;
}

void PixelsBanked(int32_t x, int32_t y, const uint8_t* colours, uint32_t n) {
  if (BankSplit[y] == 0) {
    for (uint32_t i = 0; i < n; ++i) PixelBanked(x + static_cast<int32_t>(i), y, colours[i]);
    return;
  }
  for (uint32_t i = 0; i < n; ++i) StoreCrossing(x + static_cast<int32_t>(i), y, colours[i]);
}

void CopyBanked(int32_t x, int32_t y, const uint8_t* src, uint16_t len) {
  if (len == 1) {
    MoveWriteBank(BankOf(x, y));
    platform::WriteView()[PixelOffset(x, y, ScreenWidth)] = *src;
    return;
  }
  WalkSpan(WriteSide(), x, y, len,
           [src](uint16_t offset, uint16_t index, uint16_t n) {
             CopyToWindow(platform::WriteView(), offset, src + index, n);
           });
}

void FillBanked(int32_t x, int32_t y, uint16_t len, uint8_t colour) {
  WalkSpan(WriteSide(), x, y, len,
           [colour](uint16_t offset, uint16_t, uint16_t count) {
             FillWindow(platform::WriteView(), offset, colour, count);
           });
}

void RestoreBanked(int32_t x, int32_t y, uint8_t drawn, uint8_t saved) {
  const uint8_t bank = BankOf(x, y);
  MoveWriteBank(bank);
  MoveReadBank(bank);
  const uint16_t offset = PixelOffset(x, y, ScreenWidth);
  if (platform::ReadView()[offset] == drawn) platform::WriteView()[offset] = saved;
}

}  // namespace zelmora::core

using namespace zelmora::core;

void SetWriteWindow() {
  const uint8_t bank = WriteBank;  // held: the call's register stores could alias it
  ProgramWindow(0, bank);
  if (WindowB == 0) ReadBank = bank;
}

void SetReadWindow() {
  const uint8_t bank = ReadBank;
  ProgramWindow(WindowB, bank);
  if (WindowB == 0) WriteBank = bank;
}

void SelectWriteBank(int16_t x, int16_t y) { SelectBank(WriteSide(), x, y); }

void SelectReadBank(int16_t x, int16_t y) { SelectBank(ReadSide(), x, y); }

namespace {
// Where pixels now move the window and now do not, in no order (scattered pixels),
// PutPixel's "same bank?" branch is a coin toss; such pixels take a way without it.
// Every so many moves the branch tries that way for a stretch of pixels, and keeps
// to it while neither nearly all nor nearly none of a stretch's pixels moved.
constexpr uint32_t kStretchKey = 0x10000;  // PixelKey's mark of a stretch
constexpr uint32_t kStretch = 1024;
constexpr uint32_t kMovesBetweenTries = 65536;
uint32_t stretchLeft;      // pixels left in the stretch
uint32_t movesToTry = 64;  // moves on the branch before the next try
uint32_t callsAtStretch;   // the window calls when the stretch began

void StartStretch() {
  stretchLeft = kStretch;
  callsAtStretch = platform::WindowCallsCounted();
}

// Only from the branch's own pixels, which have just found PixelKey valid.
[[gnu::noinline, gnu::cold]] void TryStretch() {
  PixelKey = kStretchKey | ScreenWidth;
  StartStretch();
}

[[gnu::noinline, gnu::cold]] void EndStretch() {
  const uint32_t moves = platform::WindowCallsCounted() - callsAtStretch;
  if (moves > kStretch / 16 && moves < kStretch - kStretch / 16) return StartStretch();
  PixelKey = 0;
  movesToTry = kMovesBetweenTries;
}

// The key was dropped or the tables are stale: the whole walk, or the branch again.
[[gnu::noinline, gnu::cold]] void UnkeyedPixel(int32_t x, int32_t y, uint8_t colour) {
  if (RowRuns.width != ScreenWidth) return CrossingPixel(x, y, colour);
  PixelKey = ScreenWidth;
  PutPixel(static_cast<int16_t>(x), static_cast<int16_t>(y));
}

// A pixel in a stretch whose row crosses banks or whose move the inline set cannot make.
[[gnu::noinline, gnu::cold]] void PixelWithoutInlineSet(int32_t x, int32_t y, uint32_t offset, uint8_t colour) {
  if ((RowPlace.entry[y] & 0xFFFF) != WriteBank) return CrossingPixel(x, y, colour);
  platform::WriteView()[offset] = colour;
}

// A pixel of a stretch: every store of a move is made, and each thing the move
// changes gets either its new value or, when the bank is already shown, the one
// it has; the count grows by the moves made.
[[gnu::noinline]] void StretchPixel(uint32_t entry, int32_t x, uint8_t colour, int32_t y) {
  if (PixelKey != (kStretchKey | ScreenWidth)) [[unlikely]] return UnkeyedPixel(x, y, colour);
  const uint32_t bank = entry & 0xFFFF;
  const uint32_t offset = (entry >> 16) + static_cast<uint32_t>(x);
  if (bank >= platform::InlineWindowPositions()) [[unlikely]] return PixelWithoutInlineSet(x, y, offset, colour);
  const bool moves = bank != WriteBank;
  uint8_t* const view = platform::SetWindowAInlineIf(moves, VesaRegs, bank);
  WriteBank = static_cast<uint8_t>(bank);
  if (WindowB == 0) [[likely]] ReadBank = platform::detail::Choose(moves, static_cast<uint8_t>(bank), ReadBank);
  view[offset] = colour;
  if (--stretchLeft == 0) [[unlikely]] return EndStretch();
}
}  // namespace

// The common pixel is a leaf: its row's table entry gives the offset and the bank,
// and a window move the platform sets inline is made here; every other pixel
// (a crossing row, a stale table, a move the inline set cannot make, a stretch)
// leaves by a tail call. It starts on a cache line of its own: where the code
// before it ends moved the scattered pixels by a fifth between builds.
[[gnu::aligned(64)]] void PutPixel(int16_t x, int16_t y) {
  if (!PixelVisible(x, y)) return;
  const uint8_t colour = DrawColor;  // read first: the stores below are bytes that could alias it
  const uint32_t entry = RowPlace.entry[y];  // a row on the screen, so inside the table even when stale
  if (PixelKey != ScreenWidth) [[unlikely]] return StretchPixel(entry, x, colour, y);
  const uint32_t bank = entry & 0xFFFF;
  if (bank != WriteBank) {
    // One compare for a crossing row (no bank) and a move the inline set cannot make.
    if (bank >= platform::InlineWindowPositions()) [[unlikely]] return CrossingPixel(x, y, colour);
    uint8_t* const view = platform::SetWindowAInline(VesaRegs, bank);
    WriteBank = static_cast<uint8_t>(bank);
    if (WindowB == 0) ReadBank = static_cast<uint8_t>(bank);
    view[(entry >> 16) + static_cast<uint32_t>(x)] = colour;
    if (--movesToTry == 0) [[unlikely]] return TryStretch();
    return;
  }
  platform::WriteView()[(entry >> 16) + static_cast<uint32_t>(x)] = colour;
}

uint8_t GetPixel(int16_t x, int16_t y) { return ReadPixel(x, y); }

void PutSpan(int16_t x, int16_t y, const uint8_t* src, uint16_t len) {
  uint8_t* const at = InWriteWindow(x, y, len);
  if (at == nullptr) return CopyOther(x, y, src, len);
  if (len > 64) return MoveLong(at, src, len);  // whole rows and pictures' rows: asked first
  CopyBytes(at, src, len);
}

namespace zelmora::core {

void PutScreenRows(int32_t x, int32_t y, const uint8_t* src, uint32_t len, int32_t rows, uint32_t stride) {
  // A row the write window shows is stored as PutSpan stores it, and so are the
  // rows after it in its run of the bank, a screen row apart; any other row (off
  // the screen, across a bank, in another bank) is PutScreenRow's.
  const bool plain = x >= 0 && x <= INT16_MAX && len != 0;
  const int32_t end = y + std::max(rows, 0);
  for (int32_t row = y; row < end;) {
    uint8_t* at = plain ? InWriteWindow(x, row, len) : nullptr;
    if (at == nullptr) {
      PutScreenRow(x, row, src, len);
      ++row;
      src += stride;
      continue;
    }
    const int32_t stop = std::min(end, row + RunInOneBank(row, 1));
    const uint32_t width = ScreenWidth;
    for (; row < stop; ++row, at += width, src += stride) {
      if (len > 64) {
        MoveLong(at, src, len);
      } else {
        CopyBytes(at, src, len);
      }
    }
  }
}

}  // namespace zelmora::core

void GetSpan(uint8_t* dst, int16_t x, int16_t y, uint16_t len) { ReadSpan(dst, x, y, len, Empty::Kept); }

void VLine(int16_t x, int16_t y, int16_t len) {
  if (x >= 0 && x < ScreenWidth) {
    if (RowVisible(y)) SelectWriteBank(x, y);
    const int32_t end = std::min<int32_t>(int32_t{y} + len, VisibleRows());
    int32_t row = std::max<int32_t>(y, 0);
    // Held in locals: a store into the view could alias any global, and the loop
    // would read each one again per row.
    const uint8_t colour = DrawColor;
    const uint16_t width = ScreenWidth;
    while (row < end) {
      if (BankStart[row] != WriteBank) SelectWriteBank(x, static_cast<int16_t>(row));
      // Down the column while the rows start in the bank now written: no window call
      // comes between, so the view stays and the offset steps by a row.
      const int32_t stop = RunOfBank(row + 1, end, WriteBank);
      StoreDown(platform::WriteView(), PixelOffset(x, row, width), width, stop - row, colour);
      row = stop;
    }
  }
  ScreenDirty = 1;
}

void HLine(int16_t x, int16_t y, int16_t len) {
  ScreenDirty = 1;  // first, so that the fill is the routine's last call
  FillSpan(x, y, len, DrawColor);
}

void ClearScreen(uint8_t colour) {
  const bool single = ScreenBanks <= 1;
  ScreenTarget::EachBank<ScreenTarget::Window::Write>(single, [colour](uint8_t* view, uint32_t bytes) {
    FillWindow(view, 0, colour, bytes);
  });
  if (!single) WriteBank = static_cast<uint8_t>(ScreenTarget::BanksEnd());
  ScreenDirty = 1;
}
