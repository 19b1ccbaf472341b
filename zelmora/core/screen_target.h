// The banked screen as a draw target (core/target.h): a row takes its bank from
// the tables once; a row inside one bank is a plain pointer into the write window,
// moved to the row's bank before the first store only when it is elsewhere; a row
// that crosses a bank takes the banked paths of core/bank.cpp, which program the
// window exactly as PutPixel, PutSpan and HLine do. All the screen's bank logic
// and fast paths live here and in bank.cpp.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "zelmora/core/bank.h"
#include "zelmora/core/bank_internal.h"
#include "zelmora/core/byte_moves.h"
#include "zelmora/core/graphstate.h"
#include "zelmora/core/target.h"
#include "zelmora/platform/platform.h"

namespace zelmora::core {


// The banked-screen paths for rows that cross a bank (or whose bytes wrap in the
// 64 KB view, which only a hand-set ScreenWidth makes): each store finds its bank
// as PutPixel, PutSpan and HLine do. Rows and x are on the screen; spans are cut.
void PixelBanked(int32_t x, int32_t y, uint8_t colour);
void PixelsBanked(int32_t x, int32_t y, const uint8_t* colours, uint32_t n);  // PixelBanked of x + i each, in turn
void CopyBanked(int32_t x, int32_t y, const uint8_t* src, uint16_t len);
void FillBanked(int32_t x, int32_t y, uint16_t len, uint8_t colour);
void RestoreBanked(int32_t x, int32_t y, uint8_t drawn, uint8_t saved);

// One row of the banked screen. A row inside one bank is stored straight into the
// write window, which moves to the row's bank (only when it is elsewhere) before
// the first store; a crossing row takes the banked paths above.
class ScreenRow {
 public:
  explicit ScreenRow(int32_t y) : y_(y), width_(ScreenWidth) {
    if (!RowVisible(y)) return;
    visible_ = true;
    offset_ = PixelOffset(0, y, ScreenWidth);
    oneBank_ = BankSplit[y] == 0 && offset_ + uint32_t{ScreenWidth} <= kWindowBytes;
    bank_ = BankStart[y];
  }

  void Select() {
    if (oneBank_) Window();
  }

  bool InOneBank() const { return oneBank_ || !visible_; }

  void Pixel(int32_t x, uint8_t colour) {
    if (!visible_ || x < 0 || x >= width_) return;
    if (oneBank_) {
      Window()[x] = colour;
    } else {
      PixelBanked(x, y_, colour);
    }
  }

  // Pixel(x + i, colours[i]) for each i below n, in that order (x + n wraps at no 16 bits).
  void Pixels(int32_t x, const uint8_t* colours, uint32_t n) {
    if (!visible_) return;
    const int64_t from = std::max<int64_t>(0, -int64_t{x});
    const int64_t to = std::min<int64_t>(n, int64_t{width_} - x);
    if (from >= to) return;
    if (oneBank_) {
      uint8_t* const at = Window() + x;
      for (int64_t i = from; i < to; ++i) at[i] = colours[i];
    } else {
      PixelsBanked(x + static_cast<int32_t>(from), y_, colours + from, static_cast<uint32_t>(to - from));
    }
  }

  // PutImageShrink's store: no bank is chosen.
  void PixelInPlace(int32_t x, uint8_t colour) {
    if (visible_ && x >= 0 && x < width_) platform::WriteView()[PixelOffset(x, y_, ScreenWidth)] = colour;
  }

  void Copy(int32_t x, const uint8_t* src, int64_t len, Empty empty = Empty::Dropped) {
    uint32_t skipped;
    if (!visible_ || !ClipSpan(x, len, skipped, width_, empty)) return;
    if (oneBank_) {
      CopyBytes(Window() + x, src + skipped, static_cast<uint32_t>(len));
    } else {
      CopyBanked(x, y_, src + skipped, static_cast<uint16_t>(len));
    }
  }

  void Fill(int32_t x, int64_t len, uint8_t colour) {
    uint32_t skipped;
    if (!visible_ || !ClipSpan(x, len, skipped, width_, Empty::Kept)) return;
    if (oneBank_) {
      std::memset(Window() + x, colour, static_cast<size_t>(len));
    } else {
      FillBanked(x, y_, static_cast<uint16_t>(len), colour);
    }
  }

  void CopyPixels(int32_t x, const uint8_t* src, int64_t len, bool skipZero) {
    uint32_t skipped;
    if (!visible_ || !ClipSpan(x, len, skipped, width_, Empty::Dropped)) return;
    src += skipped;
    const auto n = static_cast<uint32_t>(len);
    if (!oneBank_) {
      for (uint32_t i = 0; i < n; ++i) {
        if (!skipZero || src[i] != 0) PixelBanked(x + static_cast<int32_t>(i), y_, src[i]);
      }
    } else if (!skipZero) {
      CopyBytes(Window() + x, src, n);
    } else {
      uint8_t* dst = Window() + x;
      for (uint32_t i = 0; i < n; ++i) {
        if (src[i] != 0) dst[i] = src[i];
      }
    }
  }

  // Both windows onto the pixel's bank, each moved only when it is elsewhere.
  void Restore(int32_t x, uint8_t drawn, uint8_t saved) {
    if (!visible_ || x < 0 || x >= width_) return;
    if (!oneBank_) {
      RestoreBanked(x, y_, drawn, saved);
      return;
    }
    if (read_ == nullptr) {
      MoveWriteBank(bank_);
      MoveReadBank(bank_);
      read_ = platform::ReadView() + offset_;
      write_ = platform::WriteView() + offset_;
    }
    if (read_[x] == drawn) write_[x] = saved;
  }

  // Restore(x + i, drawn[i], saved[i]) for each i below n where drawn[i] is not 0,
  // in that order; a row in one bank checks its edges and its windows once.
  void RestoreRun(int32_t x, const uint8_t* drawn, const uint8_t* saved, uint32_t n) {
    if (!visible_ || !oneBank_) {
      for (uint32_t i = 0; i < n; ++i) {
        if (drawn[i] != 0) Restore(x + static_cast<int32_t>(i), drawn[i], saved[i]);
      }
      return;
    }
    const int64_t from = std::max<int64_t>(0, -int64_t{x});
    const int64_t to = std::min<int64_t>(n, int64_t{width_} - x);
    for (int64_t i = from; i < to; ++i) {
      if (drawn[i] == 0) continue;
      if (read_ == nullptr) {
        MoveWriteBank(bank_);
        MoveReadBank(bank_);
        read_ = platform::ReadView() + offset_;
        write_ = platform::WriteView() + offset_;
      }
      if (read_[x + i] == drawn[i]) write_[x + i] = saved[i];
    }
  }

 private:
  // The row's first byte in the write window, the window on the row's bank.
  uint8_t* Window() {
    if (write_ == nullptr) {
      if (WriteBank != bank_) MoveWriteBank(bank_);
      write_ = platform::WriteView() + offset_;
    }
    return write_;
  }

  int32_t y_;
  int32_t width_;
  uint16_t offset_ = 0;
  uint8_t bank_ = 0;
  bool visible_ = false;
  bool oneBank_ = false;
  uint8_t* write_ = nullptr;
  const uint8_t* read_ = nullptr;
};

// The screen's RunLines: runs stored row after row, each row's at offsets from its
// start x (Line, one row after the other from the walk's first). A row whose
// [x, x + len) lies wholly on the screen in one bank takes its runs within that
// stretch straight into the window, moved only when it looks elsewhere, as Copy
// moves it; every other run takes ScreenRow::Copy itself. The rows that follow
// each other in one bank's window are found once for a block of them, not row by row.
class ScreenLines {
 public:
  // Rows of stretches of len bytes (no row is straight when len is wider than the screen).
  ScreenLines(int32_t top, int32_t count, uint32_t len)
      : end_(len <= width_ ? std::min<int64_t>(int64_t{top} + std::max(count, 0), rows_) : top),
        lastX_(width_ - std::min(len, width_)),
        len_(len),
        y_(top - 1) {}

  // As Line for the walk's next row and then for as many after it (at most count in
  // all) as lie in its block wholly on the screen, row k's stretch from x - slant * k,
  // when the window shows them now: how many rows that is (0: just the next row was
  // passed, as Line passes it), `first` the first one's stretch. Row k's stretch is
  // then first + k * (screen width - slant), and the whole of each row is in the window.
  uint32_t Rows(int32_t x, int32_t slant, uint32_t count, uint8_t*& first) {
    if (!Line(x)) return 0;
    first = line_;
    // The stretches' first columns run from x down by slant a row and must stay on
    // the screen (a slant to the right, which no walk uses, goes a row at a time).
    int64_t rows = std::min<int64_t>(count, int64_t{blockLeft_} + 1);
    if (slant != 0) rows = std::min<int64_t>(rows, slant > 0 ? x / slant + 1 : 1);
    const auto more = static_cast<int32_t>(rows - 1);
    y_ += more;
    x_ -= slant * more;
    blockLeft_ -= more;
    rowOffset_ += static_cast<uint32_t>(more) * width_;
    line_ = view_ + rowOffset_ + static_cast<uint32_t>(x_);
    return static_cast<uint32_t>(rows);
  }

  void Copy(uint32_t at, const uint8_t* src, uint32_t n) {
    if (at + n > stretch_) {
      if (n != 0) CopyOther(at, src, n);
      return;
    }
    if (!shown_) {
      if (n == 0) return;
      Show();
    }
    CopyBytes(line_ + at, src, n);
  }

 private:
  // The walk's next row, its stretch from column x on; true when the window shows
  // the stretch now, every run in it a plain copy to line_.
  bool Line(int32_t x) {
    ++y_;
    x_ = x;
    rowOffset_ += width_;
    stretch_ = 0;
    if (--blockLeft_ < 0 && !FindBlock()) return false;
    if (static_cast<uint32_t>(x) > lastX_) return false;
    stretch_ = len_;
    line_ = view_ + rowOffset_ + static_cast<uint32_t>(x);
    return shown_;
  }

  // What the bank tables say of the rows ahead, before the window is on them: no address yet.
  struct RunAhead {
    uint32_t rows;    // 0 when the row is not straight
    uint32_t offset;  // the run's first row in the window
    int32_t bank;
  };

  // A new block from row y_ on; false when y_ is not straight.
  bool FindBlock() {
    const RunAhead block = BlockFrom(y_, end_, width_);
    blockLeft_ = static_cast<int32_t>(block.rows) - 1;
    rowOffset_ = block.offset;
    if (block.rows == 0) return false;
    bank_ = block.bank;
    shown_ = bank_ == viewBank_;
    return true;
  }

  // The rows from y up to end in y's run (RunInOneBank). Out of line, and given
  // values only, so that the writer's state can stay in registers.
  [[gnu::noinline]] static RunAhead BlockFrom(int32_t y, int32_t end, uint32_t width) {
    if (y >= end || width == 0) return {};
    const int32_t rows = std::min(RunInOneBank(y, 1), end - y);
    if (rows <= 0) return {};
    return {static_cast<uint32_t>(rows), PixelOffset(0, y, width), BankStart[y]};
  }

  // The window onto the block's bank, before the row's first stored byte.
  void Show() {
    if (WriteBank != bank_) MoveWriteBank(static_cast<uint8_t>(bank_));
    viewBank_ = bank_;
    shown_ = true;
    view_ = platform::WriteView();
    line_ = view_ + rowOffset_ + static_cast<uint32_t>(x_);
  }

  void CopyOther(uint32_t at, const uint8_t* src, uint32_t n) {
    CopyOnRow(y_, x_ + static_cast<int32_t>(at), src, n);
    viewBank_ = -1;  // a crossing row may have moved the window
    shown_ = false;
  }

  // Kept out of line, and given values only, so that the writer's state can stay
  // in registers on the straight path.
  [[gnu::noinline]] static void CopyOnRow(int32_t y, int32_t x, const uint8_t* src, uint32_t n) {
    ScreenRow(y).Copy(x, src, n);
  }

  const int32_t rows_ = VisibleRows();
  const uint32_t width_ = ScreenWidth;
  const int32_t end_;      // past the walk's last row on the screen
  const uint32_t lastX_;  // the last column a stretch may start at
  const uint32_t len_;    // the stretch of each row
  int32_t y_;             // the row being written
  int32_t x_ = 0;
  uint32_t stretch_ = 0;    // len_ when row y_'s stretch lies wholly on the screen in the block, else 0
  int32_t blockLeft_ = 0;   // rows of the block after row y_; negative: y_ is past the block
  uint32_t rowOffset_ = 0;  // row y_'s first byte in the window, within the block
  int32_t bank_ = 0;        // the block's bank
  int32_t viewBank_ = WriteBank;  // the bank `view_` shows (the write window's, until a crossing row's store)
  bool shown_ = false;      // the write window shows the block's bank
  uint8_t* view_ = platform::WriteView();
  uint8_t* line_ = nullptr;  // the stretch's first byte, where the window shows it
};

// A point stepped a pixel at a time over the screen along the line from (x, y) by
// (dx, dy), each store as ScreenRow::Pixel places it. It knows a stretch of rows
// ahead that lie in one bank, follow each other in the window, and are the bank
// the write window shows: there a store is a plain byte store. Every other store
// (a crossing row, off the screen, another bank) takes Pixel itself, and the
// stretch is found anew from the row it was on.
class ScreenPoint {
 public:
  ScreenPoint(int16_t x, int16_t y, int16_t dx, int16_t dy)
      : sx_(dx > 0 ? 1 : -1), sy_(dy > 0 ? 1 : -1), stride_(sy_ * intptr_t{ScreenWidth}), x_(x),
        endY_(static_cast<int16_t>(y + dy)) {
    xStraight_ = static_cast<uint32_t>(x) < straightWidth_ && static_cast<uint32_t>(int32_t{x} + dx) < straightWidth_;
    Take(y, Stretch(y, endY_, sy_, WriteBank, platform::WriteView()));
  }

  void Put(uint8_t colour) {
    if (static_cast<uint32_t>(x_) < straightWidth_ && left_ >= 0) [[likely]] {
      reinterpret_cast<uint8_t*>(row_ + static_cast<uintptr_t>(x_))[0] = colour;
    } else {
      const int32_t y = Y();
      Take(y, PutOther(static_cast<int32_t>(x_), y, endY_, sy_, colour));
    }
  }

  // Rows from this one on whose stores are plain, for a line whose every x is
  // stored straight; 0 when this row's is not.
  int32_t PlainRows() const { return xStraight_ && left_ >= 0 ? left_ + 1 : 0; }
  void PutPlain(uint8_t colour) { reinterpret_cast<uint8_t*>(row_ + static_cast<uintptr_t>(x_))[0] = colour; }

  // One step towards the line's end along x or y. The coordinates run on past 16
  // bits; the stores take them as 16-bit values.
  void StepX() { x_ += sx_; }
  void StepY() {
    --left_;
    row_ += static_cast<uintptr_t>(stride_);
  }

 private:
  // Small enough to come back in two registers.
  struct Ahead {
    uintptr_t row;  // the address of the row's first byte in the write window
    int32_t left;   // rows of the stretch after this one; -1: this row is not in one
  };

  // Kept out of line, and given values only, so that the point's state can stay in
  // registers between plain stores.
  [[gnu::noinline]] static Ahead PutOther(int32_t x, int32_t y, int16_t endY, int32_t sy, uint8_t colour) {
    ScreenRow(static_cast<int16_t>(y)).Pixel(static_cast<int16_t>(x), colour);
    return Stretch(y, endY, sy, WriteBank, platform::WriteView());
  }

  // The rows from y towards endY (in steps of sy) in y's run (RunInOneBank), when
  // y's bank is `bank`.
  [[gnu::noinline]] static Ahead Stretch(int32_t y32, int16_t endY, int32_t sy, uint8_t bank, uint8_t* view) {
    const int16_t y = static_cast<int16_t>(y32);
    const int32_t run = RunInOneBank(y, sy);
    if (run == 0 || BankStart[y] != bank) return {0, -1};
    const int32_t count = static_cast<uint16_t>(sy > 0 ? endY - y : y - endY);
    return {reinterpret_cast<uintptr_t>(view) + PixelOffset(0, y, ScreenWidth), std::min(run - 1, count)};
  }

  // The row stepped to, from the row the stretch was taken on and the rows stepped
  // since: the walk's loop keeps no row number of its own.
  int32_t Y() const { return takenY_ + sy_ * (takenLeft_ - left_); }

  void Take(int32_t y, Ahead ahead) {
    takenY_ = y;
    takenLeft_ = left_ = ahead.left;
    row_ = ahead.row;
  }

  // Columns stored straight: below 32768 a negative x, seen unsigned, is never one.
  const uint32_t straightWidth_ = std::min<uint32_t>(ScreenWidth, 32768);
  const intptr_t sx_;
  bool xStraight_ = false;  // both ends' x, and so every x between, below straightWidth_
  const int32_t sy_;
  const intptr_t stride_;
  intptr_t x_;  // as wide as the address it is added to
  const int16_t endY_;
  // An address as a number: past the stretch it leaves the window, and it is a
  // pointer only while the stretch lasts.
  uintptr_t row_ = 0;
  int32_t left_ = -1;
  int32_t takenY_ = 0, takenLeft_ = -1;
};

struct ScreenTarget {
  ScreenRow Row(int32_t y) const { return ScreenRow(y); }
  // A point stepped along the line from (x, y) by (dx, dy) (see ScreenPoint).
  ScreenPoint Point(int16_t x, int16_t y, int16_t dx, int16_t dy) const { return ScreenPoint(x, y, dx, dy); }
  bool InOneBank(int32_t y) const { return ScreenRow(y).InOneBank(); }
  int32_t RowWidth() const { return ScreenWidth; }

  // A writer of runs row by row, for walks whose rows hold many short runs (run tables).
  // The walk's rows are top .. top + count - 1, given in turn, each len bytes from its x.
  ScreenLines Lines(int32_t top, int32_t count, uint32_t len) const { return {top, count, len}; }

  // The rows of one bank's run (RunInOneBank) that `reach` asks for.
  WindowRows Rows(int32_t top, int32_t count, int32_t left, int64_t len, Reach reach) const {
    int32_t first = top, rows;
    if (reach == Reach::Around) {
      const int32_t above = RunInOneBank(top, -1);
      if (above <= 0) return {};
      first = top - above + 1;
      rows = RunInOneBank(first, 1);
    } else {
      const int32_t run = RunInOneBank(top, 1);
      rows = std::min(count, run);
      if (rows <= 0 || (reach == Reach::All && run < count)) return {};
    }
    if (left < 0 || len < 0 || left + len > ScreenWidth) return {};
    if (WriteBank != BankStart[first]) MoveWriteBank(BankStart[first]);
    return {platform::WriteView() + PixelOffset(0, first, ScreenWidth), first, static_cast<uint32_t>(rows),
            ScreenWidth};
  }

  // The whole screen a window at a time, for moving it between a file and the card:
  // with one window of 64,000 bytes (`single`, mode 0x13, where no bank call
  // reaches) move(view, 64000) once; else the window (Write, or Read) programmed at
  // each bank from the first (a call each, wherever it looked) and move(view, bytes)
  // given its bytes from the window's start, the last bank's as far as the picture
  // reaches.
  enum class Window { Write, Read };
  template <Window window, typename Move>
  static void EachBank(bool single, Move move) {
    const auto show = [](int bank) {
      if constexpr (window == Window::Write) {
        if (bank >= 0) {
          WriteBank = static_cast<uint8_t>(bank);
          SetWriteWindow();
        }
        return platform::WriteView();
      } else {
        if (bank >= 0) {
          ReadBank = static_cast<uint8_t>(bank);
          SetReadWindow();
        }
        return platform::ReadView();
      }
    };
    if (single) {
      move(show(-1), kVgaBytes);
      return;
    }
    // The mode set never leaves BankStep at 0; one set so by hand must not loop for ever.
    const int step = std::max<int>(BankStep, 1);
    const int last = (ScreenBanks - 1) * step;
    const uint32_t lastBytes = LastBankBytes(ScreenHeight == 400 ? kVesa400Bytes : kVesa480Bytes);
    for (int bank = 0; bank < BanksEnd(); bank += step) move(show(bank), bank < last ? kWindowBytes : lastBytes);
  }
  // The bank after the last, where the bank walk ends.
  static int BanksEnd() { return ScreenBanks * std::max<int>(BankStep, 1); }
};

static_assert(DrawTarget<ScreenTarget>);

}  // namespace zelmora::core
