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

// Output gathered into blocks: one write call per block, not per byte.
class PixWriter {
 public:
  explicit PixWriter(std::FILE* file) : file_(file) {}
  ~PixWriter() { Flush(); }
  void Repeat(uint8_t value, uint32_t count) {
    if (count == 1 && used_ + 1 < sizeof block_) {
      block_[used_++] = value;
      return;
    }
    while (count > 0) {
      const uint32_t n = std::min<uint32_t>(count, sizeof block_ - used_);
      std::memset(block_ + used_, value, n);
      used_ += n;
      count -= n;
      if (used_ == sizeof block_) Flush();
    }
  }

 private:
  void Flush() {
    std::fwrite(block_, 1, used_, file_);
    used_ = 0;
  }
  std::FILE* file_;
  uint8_t block_[8192];
  uint32_t used_ = 0;
};

// Feeds `use(count, value)` the codes from byte 128 on, the last run cut so that
// `total` bytes are reached; returns how many bytes the file held, at most `total`.
template <typename Use>
uint64_t Decode(std::FILE* pcx, uint64_t total, Use use) {
  PcxCodes codes(pcx);
  uint64_t decoded = 0;
  uint8_t count, value;
  while (decoded < total && codes.Next(count, value)) {
    const uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(count, total - decoded));
    use(n, value);
    decoded += n;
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
  if (Decode(pcx, total, [](uint32_t, uint8_t) {}) < total) {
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
    Decode(pcx, total, [&out](uint32_t n, uint8_t value) { out.Repeat(value, n); });
  });
  std::fclose(pcx);
  if (!saved) {
    ShowError("PIX file not created...", ErrorWait);
    return -3;
  }
  return 0;
}