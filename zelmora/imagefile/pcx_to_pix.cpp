// PCX pictures turned into PIX files: every coded line whole, padding included.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "zelmora/core/safe_file.h"
#include "zelmora/imagefile/file_words.h"
#include "zelmora/imagefile/pcx.h"
#include "zelmora/imagefile/pcx_internal.h"
#include "zelmora/text/message.h"

namespace zelmora::imagefile {
namespace {

constexpr uint32_t kOutBlock = 8192;

// Output gathered into blocks: one write call per block, not per byte.
class PixWriter {
 public:
  explicit PixWriter(std::FILE* file) : file_(file) {}
  ~PixWriter() { Flush(); }
  void Repeat(uint8_t value, uint32_t count) {
    if (count == 1 && used_ + 1 < kOutBlock) {
      block_[used_++] = value;
      return;
    }
    while (count > 0) {
      const uint32_t n = std::min<uint32_t>(count, kOutBlock - used_);
      std::memset(block_ + used_, value, n);
      used_ += n;
      count -= n;
      if (used_ == kOutBlock) Flush();
    }
  }
  // Where the next bytes go, with room for `room` of them and PcxCodes::kSlack more.
  uint8_t* Free(uint32_t& room) {
    room = kOutBlock - used_;
    return block_ + used_;
  }
  void Used(uint32_t n) { used_ += n; }  // fewer than the room Free gave

 private:
  void Flush() {
    std::fwrite(block_, 1, used_, file_);
    used_ = 0;
  }
  std::FILE* file_;
  uint8_t block_[kOutBlock + PcxCodes::kSlack];
  uint32_t used_ = 0;
};

// Decodes the codes from byte 128 on into `out` (none: only counted), the last run
// cut so that `total` bytes are reached; returns how many bytes the file held, at
// most `total`.
uint64_t Decode(std::FILE* pcx, uint64_t total, PixWriter* out) {
  PcxCodes codes(pcx);
  uint8_t counted[kOutBlock + PcxCodes::kSlack];
  uint64_t decoded = 0;
  uint8_t count, value;
  while (decoded < total) {
    uint32_t room = kOutBlock;
    uint8_t* const dst = out != nullptr ? out->Free(room) : counted;
    const uint32_t n = codes.DecodeBelow(dst, static_cast<uint32_t>(std::min<uint64_t>(room, total - decoded)));
    if (n != 0) {
      if (out != nullptr) out->Used(n);
      decoded += n;
      continue;
    }
    // The code that reaches the block's or the picture's end, or starts a new file block.
    if (!codes.Next(count, value)) break;
    const uint32_t cut = static_cast<uint32_t>(std::min<uint64_t>(count, total - decoded));
    if (out != nullptr) out->Repeat(value, cut);
    decoded += cut;
  }
  return decoded;
}

}  // namespace
}  // namespace zelmora::imagefile

using namespace zelmora::imagefile;

int16_t PcxToPix(const char* pcxPath, const char* pixPath) {
  std::FILE* pcx = zelmora::OpenForReading(pcxPath);
  if (pcx == nullptr) {
    ShowError("PCX file not found...", ErrorWait);
    return -1;
  }
  const uint32_t length = FileLength(pcx);
  if (ReadPcxHeader(pcxPath) < 0) {
    std::fclose(pcx);
    return -2;
  }
  // Counted past 16 bits: 0 bytes a line or ymax 65535 is a picture of 65,536, not of 0.
  const uint32_t lineBytes = uint32_t{PcxLineLast} + 1, lines = uint32_t{PcxBottom} + 1;
  const uint64_t total = uint64_t{lineBytes} * lines;
  // A picture that ends before its last line makes no PIX file: a first pass counts
  // what the file holds, so nothing half-made (or padded to a size the header only
  // claims) is ever written.
  if (Decode(pcx, total, nullptr) < total) {
    std::fclose(pcx);
    return -4;
  }
  // A whole picture whose size a PIX header's two words cannot hold is refused like a bad header.
  if (lineBytes > 0xFFFF || lines > 0xFFFF) {
    std::fclose(pcx);
    return -2;
  }
  const uint16_t width = static_cast<uint16_t>(lineBytes), height = static_cast<uint16_t>(lines);
  const bool saved = zelmora::WriteFileSafely(pixPath, [&](std::FILE* pix) {
    WriteWord(pix, width);
    WriteWord(pix, height);
    ReadPcxPalette(pcx, length);
    PixWriter out(pix);
    Decode(pcx, total, &out);
  });
  std::fclose(pcx);
  if (!saved) {
    ShowError("PIX file not created...", ErrorWait);
    return -3;
  }
  return 0;
}