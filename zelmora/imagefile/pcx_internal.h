// Internals of the PCX readers: the palette at the end of the file and the
// run-length codes of the picture, read in blocks through TmpBuffer.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace zelmora::imagefile {

// The palette after the marker 12 at 769 bytes before the end, each component
// shifted to 6 bits, into LibraryPalette; false (palette untouched) when the
// marker is not there.
bool ReadPcxPalette(std::FILE* file, uint32_t length);

// The picture's codes from byte 128 on: a run (count, value) or one pixel (1, value).
class PcxCodes {
 public:
  static constexpr uint32_t kBlockBytes = 10240;

  explicit PcxCodes(std::FILE* file);

  // False once the file has no whole code left.
  bool Next(uint8_t& count, uint8_t& value) {
    uint8_t code;
    if (!Take(code)) return false;
    if ((code & 0xC0) != 0xC0) {
      count = 1;
      value = code;
      return true;
    }
    count = code & 0x3F;
    return Take(value);
  }

  // Up to `most` one-pixel codes that follow in the block, copied to dst; stops
  // before a run code and at the block's end (Next then reads on). Eight bytes are
  // checked at a time: a code is a run when its top two bits are both set.
  uint32_t TakePixels(uint8_t* dst, uint32_t most) {
    const uint32_t n = std::min(most, filled_ - at_);
    uint32_t i = 0;
    for (; i + 8 <= n; i += 8) {
      uint64_t v;
      std::memcpy(&v, block_ + at_ + i, 8);
      const uint64_t runs = v & (v << 1) & 0x8080808080808080u;
      if (runs != 0) {
        const uint32_t pixels = static_cast<uint32_t>(__builtin_ctzll(runs)) / 8;
        std::memcpy(dst + i, block_ + at_ + i, pixels);
        at_ += i + pixels;
        return i + pixels;
      }
      std::memcpy(dst + i, &v, 8);
    }
    for (; i < n && (block_[at_ + i] & 0xC0) != 0xC0; ++i) dst[i] = block_[at_ + i];
    at_ += i;
    return i;
  }

 private:
  bool Take(uint8_t& byte) {
    if (at_ == filled_ && !Refill()) return false;
    byte = block_[at_++];
    return true;
  }
  bool Refill();  // the next block of the file; false at its end

  std::FILE* file_;
  uint8_t* block_;
  uint32_t filled_ = 0;  // bytes of the block the last read gave
  uint32_t at_ = 0;      // next byte to take
};

}  // namespace zelmora::imagefile
