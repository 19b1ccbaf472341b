// Internals of the PCX readers: the palette at the end of the file and the
// run-length codes of the picture, read in blocks through TmpBuffer.
#pragma once
#include <cstdint>
#include <cstdio>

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
  bool Next(uint8_t& count, uint8_t& value);  // false once the file has no whole code left

 private:
  bool Take(uint8_t& byte);

  std::FILE* file_;
  uint8_t* block_;
  uint32_t filled_ = 0;  // bytes of the block the last read gave
  uint32_t at_ = 0;      // next byte to take
};

}  // namespace zelmora::imagefile
