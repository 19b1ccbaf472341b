// Where the walks draw: the banked screen, or a linear 256 x 200 picture (the
// virtual screen's buffer). A walk takes one row at a time from its target and
// stores into it; both kinds of row offer the same operations:
//   Select()                       the screen's write window onto the row's bank now
//   Pixel(x, c)                    one pixel, as PutPixel places it
//   PixelInPlace(x, c)             one pixel where the write window already looks
//   Copy(x, src, len, empty)       a run of bytes, as PutSpan places it
//   Fill(x, len, c)                a run of one colour, as HLine places it
//   CopyPixels(x, src, len, skip0) each byte as Pixel places it; skip0: 0 is not drawn
//   Restore(x, drawn, saved)       saved where the row still shows drawn (one pixel)
//   Direct(x, len)                 a plain pointer to [x, x + len) when all of it is on
//                                  the row and in one bank (the screen's window moved
//                                  there now), else null: the caller then stores
//                                  through the operations above
// and the targets themselves: Row(y), InOneBank(y), true when every store on row y
// goes to one bank, so that a store repeating or covering an earlier one on that
// row makes no window call of its own, CopyRows and FillRows, many rows' Copy
// and Fill at once, Lines, runs placed line by line (run tables), Straight and
// StraightFrom, a block of rows in one window stored with plain copies (tiles,
// glyphs), and for lines on the screen Point, a point stepped pixel by pixel that
// stores as Pixel does.
// Whatever lies off the target is dropped; the two clip rules are ClipSpan's.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "zelmora/core/bank.h"
#include "zelmora/core/bank_internal.h"
#include "zelmora/core/graphstate.h"
#include "zelmora/platform/platform.h"

namespace zelmora::core {

// What an empty cut of a span does: Kept sets its bank all the same, as the span
// routines do; Dropped is no span at all, as for the rows of sprites and tiles.
enum class Empty : bool { Dropped, Kept };

// Cuts [x, x + len) to [0, width); false when nothing is left to do. `skipped` is
// how many leading bytes fell off the left edge. A negative length is nothing.
inline bool ClipSpan(int32_t& x, int64_t& len, uint32_t& skipped, int32_t width, Empty empty) {
  skipped = 0;
  if (len < 0) return false;
  if (x >= 0 && x + len <= width) return len > 0 || empty == Empty::Kept;
  const int64_t first = std::max<int64_t>(x, 0);
  const int64_t end = std::min<int64_t>(x + len, width);
  if (end <= first) return false;
  skipped = static_cast<uint32_t>(first - x);
  len = end - first;
  x = static_cast<int32_t>(first);
  return true;
}

// Runs up to 64 bytes are two overlapping fixed-size moves (or a few byte stores):
// a library call costs more than such a run's bytes.
template <uint32_t N>
inline void MoveEnds(uint8_t* dst, const uint8_t* src, uint32_t n) {
  if constexpr (N > 16) {
    // Wider than a vector register the two ends would go through the stack: halve them.
    MoveEnds<N / 2>(dst, src, N);
    MoveEnds<N / 2>(dst + n - N, src + n - N, N);
    return;
  }
  uint8_t head[N], tail[N];
  std::memcpy(head, src, N);
  std::memcpy(tail, src + n - N, N);
  std::memcpy(dst, head, N);
  std::memcpy(dst + n - N, tail, N);
}

// Runs of 1 to 8 bytes, common in run tables, cost one branch on their length:
// two overlapping 4-byte moves, or three byte moves below 4.
inline void MoveShort(uint8_t* dst, const uint8_t* src, uint32_t n) {
  if (n >= 4) {
    MoveEnds<4>(dst, src, n);
  } else if (n > 0) {
    const uint8_t first = src[0], middle = src[n / 2], last = src[n - 1];
    dst[0] = first;
    dst[n / 2] = middle;
    dst[n - 1] = last;
  }
}

inline void CopyBytes(uint8_t* dst, const uint8_t* src, uint32_t n) {
  if (n <= 8) {
    MoveShort(dst, src, n);
  } else if (n > 64) {
    std::memcpy(dst, src, n);
  } else if (n > 32) {
    MoveEnds<32>(dst, src, n);
  } else if (n > 16) {
    MoveEnds<16>(dst, src, n);
  } else {
    MoveEnds<8>(dst, src, n);
  }
}

// The banked-screen paths for rows that cross a bank (or whose bytes wrap in the
// 64 KB view, which only a hand-set ScreenWidth makes): each store finds its bank
// as PutPixel, PutSpan and HLine do. Rows and x are on the screen; spans are cut.
void PixelBanked(int32_t x, int32_t y, uint8_t colour);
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

  // For FillRows: a row wholly in one bank, its bank and its first byte's offset.
  bool OneBank() const { return oneBank_; }
  uint8_t Bank() const { return bank_; }
  uint16_t Offset() const { return offset_; }

  void Pixel(int32_t x, uint8_t colour) {
    if (!visible_ || x < 0 || x >= width_) return;
    if (oneBank_) {
      Window()[x] = colour;
    } else {
      PixelBanked(x, y_, colour);
    }
  }

  uint8_t* Direct(int32_t x, uint32_t len) {
    if (!oneBank_ || x < 0 || x + int64_t{len} > width_) return nullptr;
    return Window() + x;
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

// Rows stored straight into one block of memory, row r at first + r * stride: a
// walk whose rows all lie on the target and in one window (tiles).
struct StraightRows {
  uint8_t* first = nullptr;  // column 0 of the walk's first row; null: not all straight
  uint32_t stride = 0;
  uint32_t count = 0;  // how many rows from the first are straight (the screen's Straight and StraightFrom)
  explicit operator bool() const { return first != nullptr; }
};

// Runs stored row after row, each row's at offsets from its start x (Line, one
// row after the other from the walk's first). A row whose [x, x + len) lies wholly
// on the screen in one bank takes its runs within that stretch straight into the
// window, moved only when it looks elsewhere, as Copy moves it; every other run
// takes ScreenRow::Copy itself. The rows that follow each other in one bank's
// window are found once for a block of them, not row by row.
class ScreenLines {
 public:
  // Rows of stretches of len bytes (no row is straight when len is wider than the screen).
  ScreenLines(int32_t top, int32_t count, uint32_t len)
      : end_(len <= width_ ? std::min<int64_t>(int64_t{top} + std::max(count, 0), rows_) : top),
        lastX_(width_ - std::min(len, width_)),
        len_(len),
        y_(top - 1) {}

  // The walk's next row, its stretch from column x on; true when the window shows
  // the stretch now, every run in it a plain copy to Plain().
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
  uint8_t* Plain() const { return line_; }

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
  struct Block {
    uint32_t rows;    // 0 when the row is not straight
    uint32_t offset;  // the block's first row in the window
    int32_t bank;
  };

  // A new block from row y_ on; false when y_ is not straight.
  bool FindBlock() {
    const Block block = BlockFrom(y_, end_, width_);
    blockLeft_ = static_cast<int32_t>(block.rows) - 1;
    rowOffset_ = block.offset;
    if (block.rows == 0) return false;
    bank_ = block.bank;
    shown_ = bank_ == viewBank_;
    return true;
  }

  // The rows from y up to end in y's run (RunInOneBank). Out of line, and given
  // values only, so that the writer's state can stay in registers.
  [[gnu::noinline]] static Block BlockFrom(int32_t y, int32_t end, uint32_t width) {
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
  // Every store on row y goes to one bank (or nowhere), so a store that repeats or
  // covers an earlier one on the row makes no window call of its own.
  bool InOneBank(int32_t y) const { return ScreenRow(y).InOneBank(); }

  // Rows y, y + 1, ... y + count - 1, row r the `len` bytes at src + r * stride
  // placed at x - slant * r, as Copy places each (see ScreenLines).
  void CopyRows(int32_t x, int32_t y, int32_t count, int32_t slant, const uint8_t* src, uint32_t stride,
                int64_t len) const {
    // No row of 0 bytes (or fewer) stores anything or moves the window; a length past
    // 32 bits clips to what any length past the screen's edge does.
    if (len <= 0) return;
    const auto n = static_cast<uint32_t>(std::min<int64_t>(len, UINT32_MAX));
    ScreenLines lines(y, count, n);
    const ptrdiff_t step = ptrdiff_t{ScreenWidth} - slant;  // from one row's stretch to the next's in the window
    for (int32_t r = 0; r < count;) {
      uint8_t* line;
      if (const uint32_t rows = lines.Rows(x - slant * r, slant, static_cast<uint32_t>(count - r), line)) {
        // Rows one under the other in the window: plain copies.
        for (uint32_t k = 0; k < rows; ++k, src += stride, line += step) CopyBytes(line, src, n);
        r += static_cast<int32_t>(rows);
      } else {
        lines.Copy(0, src, n);
        ++r;
        src += stride;
      }
    }
  }

  // A writer of runs row by row, for walks whose rows hold many short runs (run tables).
  // The walk's rows are top .. top + count - 1, given in turn, each len bytes from its x.
  ScreenLines Lines(int32_t top, int32_t count, uint32_t len) const { return {top, count, len}; }

  // Rows top .. top + count - 1, when all of them lie in one bank, wholly on the
  // screen from column left for len bytes, and follow each other in the window: the
  // window is then on that bank (moved only when it looks elsewhere, as the first
  // row's Copy moves it) and every run within those columns is a plain store.
  StraightRows Straight(int32_t top, int32_t count, int32_t left, int64_t len) const {
    if (count <= 0 || RunInOneBank(top, 1) < count) return {};
    return Block(top, count, left, len);
  }

  // The rows from top on (at most count) that Straight takes together, as Straight
  // takes them, in `count`; none when row top is not straight. A walk's rows that
  // cross a bank go straight up to the crossing and on from the row after it.
  StraightRows StraightFrom(int32_t top, int32_t count, int32_t left, int64_t len) const {
    const int32_t rows = std::min(count, RunInOneBank(top, 1));
    if (rows <= 0) return {};
    return Block(top, rows, left, len);
  }

  // Rows y, y + 1, ... y + count - 1 filled from x on as Fill does each. Every row
  // cuts the span alike, so the cut is found once; the rows of one bank that follow
  // each other in the window are one block (StraightFrom: the window moved once, as
  // its first row's Fill moves it), whole rows of it one memset. Crossing rows, rows
  // off the screen and spans cut to no bytes (which still move the window) take Fill.
  void FillRows(int32_t x, int32_t y, int32_t count, int64_t len, uint8_t colour) const {
    int32_t left = x;
    int64_t bytes = len;
    uint32_t skipped;
    if (!ClipSpan(left, bytes, skipped, ScreenWidth, Empty::Kept)) return;
    for (int32_t r = 0; r < count;) {
      const StraightRows block = StraightFrom(y + r, count - r, left, bytes);
      if (!block) {
        ScreenRow(y + r).Fill(x, len, colour);
        ++r;
        continue;
      }
      const auto n = static_cast<uint32_t>(bytes);
      if (n == block.stride) {
        std::memset(block.first, colour, size_t{block.count} * n);
      } else {
        for (uint32_t b = 0; b < block.count; ++b) std::memset(block.first + b * block.stride + left, colour, n);
      }
      r += static_cast<int32_t>(block.count);
    }
  }

  // A row's width, for walks that check their columns against it.
  int32_t RowWidth() const { return ScreenWidth; }

 private:
  // Straight's block of rows, which lie in one run: its columns checked, the window moved.
  static StraightRows Block(int32_t top, int32_t rows, int32_t left, int64_t len) {
    if (left < 0 || len <= 0 || left + len > ScreenWidth) return {};
    if (WriteBank != BankStart[top]) MoveWriteBank(BankStart[top]);
    return {platform::WriteView() + PixelOffset(0, top, ScreenWidth), ScreenWidth, static_cast<uint32_t>(rows)};
  }
};

// The linear picture: 256 bytes a row, 200 rows, 51,200 bytes. Rows and columns
// outside it are dropped, so no store leaves the buffer.
constexpr int32_t kPictureWidth = 256;
constexpr int32_t kPictureRows = 200;
constexpr uint32_t kPictureBytes = kPictureWidth * kPictureRows;

class PictureRow {
 public:
  PictureRow(uint8_t* pixels, int32_t y)
      : data_(pixels != nullptr && y >= 0 && y < kPictureRows ? pixels + y * kPictureWidth : nullptr) {}

  void Select() {}

  void Pixel(int32_t x, uint8_t colour) {
    if (data_ != nullptr && x >= 0 && x < kPictureWidth) data_[x] = colour;
  }

  void PixelInPlace(int32_t x, uint8_t colour) { Pixel(x, colour); }

  uint8_t* Direct(int32_t x, uint32_t len) {
    if (data_ == nullptr || x < 0 || x + int64_t{len} > kPictureWidth) return nullptr;
    return data_ + x;
  }

  void Copy(int32_t x, const uint8_t* src, int64_t len, Empty = Empty::Dropped) {
    uint32_t skipped;
    if (data_ == nullptr || !ClipSpan(x, len, skipped, kPictureWidth, Empty::Dropped)) return;
    CopyBytes(data_ + x, src + skipped, static_cast<uint32_t>(len));
  }

  void Fill(int32_t x, int64_t len, uint8_t colour) {
    uint32_t skipped;
    if (data_ == nullptr || !ClipSpan(x, len, skipped, kPictureWidth, Empty::Dropped)) return;
    std::memset(data_ + x, colour, static_cast<size_t>(len));
  }

  void CopyPixels(int32_t x, const uint8_t* src, int64_t len, bool skipZero) {
    uint32_t skipped;
    if (data_ == nullptr || !ClipSpan(x, len, skipped, kPictureWidth, Empty::Dropped)) return;
    src += skipped;
    for (uint32_t i = 0; i < static_cast<uint32_t>(len); ++i) {
      if (!skipZero || src[i] != 0) data_[x + i] = src[i];
    }
  }

  void Restore(int32_t x, uint8_t drawn, uint8_t saved) {
    if (data_ != nullptr && x >= 0 && x < kPictureWidth && data_[x] == drawn) data_[x] = saved;
  }

 private:
  uint8_t* data_;
};

// ScreenLines' counterpart: the picture's rows need no window.
class PictureLines {
 public:
  PictureLines(uint8_t* pixels, int32_t top, uint32_t len) : pixels_(pixels), width_(len), y_(top - 1) {}

  bool Line(int32_t x) {
    ++y_;
    x_ = x;
    len_ = 0;
    if (pixels_ == nullptr || y_ < 0 || y_ >= kPictureRows || x < 0 || x + int64_t{width_} > kPictureWidth) {
      return false;
    }
    len_ = width_;
    line_ = pixels_ + y_ * kPictureWidth + x;
    return true;
  }
  uint8_t* Plain() const { return line_; }

  // As ScreenLines::Rows: the rows down to the picture's last.
  uint32_t Rows(int32_t x, int32_t slant, uint32_t count, uint8_t*& first) {
    if (!Line(x)) return 0;
    first = line_;
    int64_t rows = std::min<int64_t>(count, kPictureRows - y_);
    if (slant != 0) rows = std::min<int64_t>(rows, slant > 0 ? x / slant + 1 : 1);
    const auto more = static_cast<int32_t>(rows - 1);
    y_ += more;
    x_ -= slant * more;
    line_ = pixels_ + y_ * kPictureWidth + x_;
    return static_cast<uint32_t>(rows);
  }

  void Copy(uint32_t at, const uint8_t* src, uint32_t n) {
    if (at + n > len_) {
      PictureRow(pixels_, y_).Copy(x_ + static_cast<int32_t>(at), src, n);
      return;
    }
    CopyBytes(line_ + at, src, n);
  }

 private:
  uint8_t* pixels_;
  uint8_t* line_ = nullptr;
  const uint32_t width_;  // of each row's stretch
  int32_t y_, x_ = 0;
  uint32_t len_ = 0;  // the row's stretch on the picture, 0 when it is not wholly there
};

struct PictureTarget {
  uint8_t* pixels;  // kPictureBytes, row after row
  PictureRow Row(int32_t y) const { return PictureRow(pixels, y); }
  bool InOneBank(int32_t) const { return true; }
  void CopyRows(int32_t x, int32_t y, int32_t count, int32_t slant, const uint8_t* src, uint32_t stride,
                int64_t len) const {
    for (int32_t r = 0; r < count; ++r) Row(y + r).Copy(x - slant * r, src + r * stride, len);
  }
  StraightRows Straight(int32_t top, int32_t count, int32_t left, int64_t len) const {
    if (pixels == nullptr || count <= 0 || top < 0 || top + count > kPictureRows || left < 0 || len <= 0 ||
        left + len > kPictureWidth) {
      return {};
    }
    return {pixels + top * kPictureWidth, kPictureWidth};
  }
  StraightRows StraightFrom(int32_t top, int32_t count, int32_t left, int64_t len) const {
    const int32_t rows = std::min(count, kPictureRows - top);
    const auto head = Straight(top, rows, left, len);
    return {head.first, head.stride, head ? static_cast<uint32_t>(rows) : 0};
  }
  PictureLines Lines(int32_t top, int32_t, uint32_t len) const { return PictureLines(pixels, top, len); }
  void FillRows(int32_t x, int32_t y, int32_t count, int64_t len, uint8_t colour) const {
    for (int32_t r = 0; r < count; ++r) Row(y + r).Fill(x, len, colour);
  }

  int32_t RowWidth() const { return kPictureWidth; }
};

// Every target's rows lie in [0, kTargetRows): the screen's tables end there, and
// the picture is shorter. A walk may drop any row outside without asking.
constexpr uint32_t kTargetRows = kTableRows;
static_assert(kPictureRows <= int32_t{kTargetRows});

// The rows about row y that lie in one bank, one under the other in the window,
// for a walk that stores a span of len bytes from column left on row y straight
// (filled circles): row top + k at first + k * stride, each stored straight where
// a span lies in [0, width). The window is moved onto the bank as Direct moves it;
// none (0 rows, the window untouched) when the span is not straight on row y.
struct RowBlock {
  uint8_t* first = nullptr;
  int32_t top = 0;
  uint32_t rows = 0;
  uint32_t stride = 0;
  int32_t width = 0;
};

inline RowBlock RowsAround(const ScreenTarget&, int32_t y, int32_t left, uint32_t len) {
  if (left < 0 || left + int64_t{len} > ScreenWidth) return {};
  const int32_t above = RunInOneBank(y, -1);
  if (above <= 0) return {};
  const int32_t top = y - above + 1;
  if (WriteBank != BankStart[top]) MoveWriteBank(BankStart[top]);
  return {platform::WriteView() + PixelOffset(0, top, ScreenWidth), top, static_cast<uint32_t>(RunInOneBank(top, 1)),
          ScreenWidth, ScreenWidth};
}

inline RowBlock RowsAround(const PictureTarget& target, int32_t, int32_t, uint32_t) {
  if (target.pixels == nullptr) return {};
  return {target.pixels, 0, kPictureRows, kPictureWidth, kPictureWidth};
}

}  // namespace zelmora::core
