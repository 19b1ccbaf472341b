// Internals of the PCX readers: the palette at the end of the file and the
// run-length codes of the picture, read in blocks through TmpBuffer.
#pragma once
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace zelmora::imagefile {

// The palette after the marker 12 at 769 bytes before the end, each component
// shifted to 6 bits, into LibraryPalette; false (palette untouched) when the
// marker is not there.
bool ReadPcxPalette(std::FILE* file, uint32_t length);

// ReadPcxHeader on a file already in memory: the same checks, reader state,
// palette and results, from its first bytes and its tail.
int16_t PcxHeaderOf(const uint8_t* file, std::size_t length);

// The picture's codes from byte 128 on: a run (count, value) or one pixel (1, value).
class PcxCodes {
 public:
  static constexpr uint32_t kBlockBytes = 10240;

  explicit PcxCodes(std::FILE* file);
  // The codes of a whole file in memory, from its byte 128 on.
  PcxCodes(const uint8_t* file, std::size_t length)
      : block_(file + std::min<std::size_t>(length, 128)),
        filled_(length > 128 ? static_cast<uint32_t>(length - 128) : 0) {}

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

  // Whole codes of the block decoded into dst while what they give stays below
  // `room` bytes; the code that would reach it, and one cut by the block's end, are
  // left for Next. How many bytes were given. dst must take kSlack bytes past
  // `room`: bytes are stored in words before it is known how many of them count.
  static constexpr uint32_t kSlack = 16;
  uint32_t DecodeBelow(uint8_t* dst, uint32_t room) {
    const uint8_t* const block = block_;
    uint32_t at = at_, p = 0;
    if constexpr (std::endian::native == std::endian::little) DecodeChunks(dst, room, at, p);
    // Eight code bytes at a time: the one-pixel codes before the first run code,
    // then that run, with no branch on how many there were (for a photograph a
    // coin toss). A code is a run when its top two bits are both set.
    while (at + 9 < filled_ && p + 8 < room) {
      uint64_t v;
      std::memcpy(&v, block + at, 8);
      std::memcpy(dst + p, &v, 8);
      const uint64_t runs = v & (v << 1) & 0x8080808080808080u;
      const auto pixels = static_cast<uint32_t>(
          std::endian::native == std::endian::little ? std::countr_zero(runs) : std::countl_zero(runs)) / 8;
      p += pixels;
      at += pixels;
      const uint32_t mask = pixels < 8 ? ~0u : 0u;  // a run code follows them
      // Its count from the word already loaded, so the next word waits on one load only.
      const uint64_t code = std::endian::native == std::endian::little ? v >> (8 * pixels & 63) : v << (8 * pixels & 63) >> 56;
      const uint32_t n = static_cast<uint32_t>(code) & 0x3F & mask;
      if (p + n >= room) break;
      StoreRun(dst + p, block[at + 1], n);
      p += n;
      at += 2 & mask;
    }
    while (at + 1 < filled_) {
      const uint32_t code = block[at];
      const uint32_t mask = code >= 0xC0 ? ~0u : 0u;
      const uint32_t n = (code & 0x3F & mask) | (1 & ~mask);
      if (p + n >= room) break;
      StoreRun(dst + p, static_cast<uint8_t>((block[at + 1] & mask) | (code & ~mask)), n);
      p += n;
      at += 1 + (1 & mask);
    }
    at_ = at;
    return p;
  }

 private:
  // Where the room is large (a whole picture in memory), 64 code bytes at a time:
  // their run codes found all at once (in a stretch of bytes with both top bits set,
  // the first and every other one are run codes, the rest their values), then the
  // one-pixel codes before each run copied and the run stored, so that no code
  // waits on the load of the one before it. Leaves `at` on a code.
  void DecodeChunks(uint8_t* dst, uint32_t room, uint32_t& at, uint32_t& p) const {
    constexpr uint32_t kChunk = 64, kMostGiven = kChunk / 2 * 63 + kSlack;
    constexpr uint64_t kEven = 0x5555555555555555u;
    const uint8_t* const block = block_;
    // kSlack more code bytes than the chunk: the one-pixel codes are copied 16 at a time.
    while (at + kChunk + kSlack <= filled_ && room - p > kMostGiven) {
      const uint8_t* const src = block + at;
      uint64_t high = 0;
#pragma GCC unroll 8
      for (uint32_t w = 0; w < kChunk; w += 8) {
        uint64_t v;
        std::memcpy(&v, src + w, 8);
        const uint64_t top = v & (v << 1) & 0x8080808080808080u;
        high |= ((top >> 7) * 0x0102040810204080u) >> 56 << w;
      }
      const uint64_t starts = high & ~(high << 1);
      const uint64_t evenStretches = high & ~(high + (starts & kEven));
      uint64_t runs = (evenStretches & kEven) | (high & ~evenStretches & ~kEven);
      const uint32_t end = kChunk - static_cast<uint32_t>(runs >> 63);  // a last run code waits for its value
      runs &= ~(uint64_t{1} << 63);
      uint32_t from = 0;
      while (runs != 0) {
        const auto code = static_cast<uint32_t>(std::countr_zero(runs));
        runs &= runs - 1;
        CopyPixels(dst + p, src + from, code - from);
        p += code - from;
        const uint32_t n = src[code] & 0x3Fu;
        StoreRun(dst + p, src[code + 1], n);
        p += n;
        from = code + 2;
      }
      CopyPixels(dst + p, src + from, end - from);
      p += end - from;
      at += end;
    }
  }
  // n one-pixel codes (at most 64) from src to dst; both take kSlack bytes whatever n is.
  static void CopyPixels(uint8_t* dst, const uint8_t* src, uint32_t n) {
    std::memcpy(dst, src, kSlack);
    if (n > kSlack) [[unlikely]] std::memcpy(dst, src, n);
  }

  // n bytes of value at dst, which takes kSlack bytes whatever n is.
  static void StoreRun(uint8_t* dst, uint8_t value, uint32_t n) {
    const uint64_t word = value * 0x0101010101010101u;
    std::memcpy(dst, &word, 8);
    std::memcpy(dst + 8, &word, 8);
    if (n > kSlack) [[unlikely]] std::memset(dst, value, n);
  }
  bool Take(uint8_t& byte) {
    if (at_ == filled_ && !Refill()) return false;
    byte = block_[at_++];
    return true;
  }
  bool Refill();  // the next block of the file; false at its end (or for codes in memory)

  std::FILE* file_ = nullptr;
  uint8_t* buffer_ = nullptr;  // where a file's blocks are read
  const uint8_t* block_;
  uint32_t filled_ = 0;  // bytes of the block the last read gave
  uint32_t at_ = 0;      // next byte to take
};

}  // namespace zelmora::imagefile
