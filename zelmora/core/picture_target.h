// The linear picture as a draw target (core/target.h): 256 bytes a row, 200 rows,
// 51,200 bytes (the virtual screen's buffer). Rows and columns outside it are
// dropped, so no store leaves the buffer; it has no window to move.
#pragma once
#include <algorithm>
#include <cstdint>

#include "zelmora/core/byte_moves.h"
#include "zelmora/core/target.h"

namespace zelmora::core {

constexpr int32_t kPictureWidth = 256;
constexpr int32_t kPictureRows = 200;
constexpr uint32_t kPictureBytes = kPictureWidth * kPictureRows;
static_assert(kPictureRows <= int32_t{kTargetRows});

class PictureRow {
 public:
  PictureRow(uint8_t* pixels, int32_t y)
      : data_(pixels != nullptr && y >= 0 && y < kPictureRows ? pixels + y * kPictureWidth : nullptr) {}

  void Select() {}

  void Pixel(int32_t x, uint8_t colour) {
    if (data_ != nullptr && x >= 0 && x < kPictureWidth) data_[x] = colour;
  }

  void PixelInPlace(int32_t x, uint8_t colour) { Pixel(x, colour); }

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

// The picture's RunLines: its rows need no window.
class PictureLines {
 public:
  PictureLines(uint8_t* pixels, int32_t top, uint32_t len) : pixels_(pixels), width_(len), y_(top - 1) {}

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
  // The walk's next row, its stretch from column x on; true when all of it is on the picture.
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
  int32_t RowWidth() const { return kPictureWidth; }
  PictureLines Lines(int32_t top, int32_t, uint32_t len) const { return PictureLines(pixels, top, len); }

  // The whole picture is one block; `reach` asks for the rows of it as for the screen's.
  WindowRows Rows(int32_t top, int32_t count, int32_t left, int64_t len, Reach reach) const {
    if (pixels == nullptr || top < 0 || top >= kPictureRows || left < 0 || len < 0 || left + len > kPictureWidth) {
      return {};
    }
    if (reach == Reach::Around) return {pixels, 0, kPictureRows, kPictureWidth};
    const int32_t rows = std::min(count, kPictureRows - top);
    if (rows <= 0 || (reach == Reach::All && rows < count)) return {};
    return {pixels + top * kPictureWidth, top, static_cast<uint32_t>(rows), kPictureWidth};
  }
};

static_assert(DrawTarget<PictureTarget>);

}  // namespace zelmora::core
