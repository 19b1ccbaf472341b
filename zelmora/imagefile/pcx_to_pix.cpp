// PCX pictures turned into PIX files: every coded line whole, padding included.
// A file of usual size is read, decoded and written whole, each in one go.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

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

// The whole picture in memory, from where Free first points.
class FlatOut {
 public:
  explicit FlatOut(uint8_t* at) : at_(at) {}
  void Repeat(uint8_t value, uint32_t count) {
    std::memset(at_, value, count);
    at_ += count;
  }
  uint8_t* Free(uint32_t& room) {
    room = 1u << 30;  // Decode cuts it to what the picture has left
    return at_;
  }
  void Used(uint32_t n) { at_ += n; }

 private:
  uint8_t* at_;
};

// Decodes the codes into `out` (none: only counted), the last run cut so that
// `total` bytes are reached; returns how many bytes the codes held, at most `total`.
template <typename Out>
uint64_t Decode(PcxCodes& codes, uint64_t total, Out* out) {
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

// Files and pictures up to this size are converted in memory: one read, one decode, one write.
constexpr std::size_t kInMemoryBytes = std::size_t{16} << 20;

// The picture's size from the header just read: its coded lines, counted past 16 bits.
uint64_t PictureBytes(uint32_t& lineBytes, uint32_t& lines) {
  // 0 bytes a line or ymax 65535 is a picture of 65,536, not of 0.
  lineBytes = uint32_t{PcxLineLast} + 1;
  lines = uint32_t{PcxBottom} + 1;
  return uint64_t{lineBytes} * lines;
}

// A PIX header's two words cannot hold 65,536: such a whole picture is refused like a bad header.
bool FitsPix(uint32_t lineBytes, uint32_t lines) { return lineBytes <= 0xFFFF && lines <= 0xFFFF; }

// The conversion with the file read in blocks and the PIX written in blocks, for
// files and pictures too large to hold in memory.
int16_t StreamedPcxToPix(const char* pcxPath, const char* pixPath) {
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
  uint32_t lineBytes, lines;
  const uint64_t total = PictureBytes(lineBytes, lines);
  // A picture that ends before its last line makes no PIX file: a first pass counts
  // what the file holds, so nothing half-made (or padded to a size the header only
  // claims) is ever written.
  PcxCodes counting(pcx);
  if (Decode<PixWriter>(counting, total, nullptr) < total) {
    std::fclose(pcx);
    return -4;
  }
  if (!FitsPix(lineBytes, lines)) {
    std::fclose(pcx);
    return -2;
  }
  const uint16_t width = static_cast<uint16_t>(lineBytes), height = static_cast<uint16_t>(lines);
  const bool saved = zelmora::WriteFileSafely(pixPath, [&](std::FILE* pix) {
    WriteWord(pix, width);
    WriteWord(pix, height);
    ReadPcxPalette(pcx, length);
    PixWriter out(pix);
    PcxCodes codes(pcx);
    Decode(codes, total, &out);
  });
  std::fclose(pcx);
  if (!saved) {
    ShowError("PIX file not created...", ErrorWait);
    return -3;
  }
  return 0;
}

// The memory of a conversion in memory, kept for the next one while no larger than
// kKeptBytes so that a program converting many pictures does not fault in fresh
// pages for each.
constexpr std::size_t kKeptBytes = std::size_t{1} << 20;

struct ConversionMemory {
  zelmora::ByteBlock file, pix;
};

// Gives a block back at the conversion's end when it grew past kKeptBytes.
class KeptMemory {
 public:
  explicit KeptMemory(ConversionMemory& memory) : memory_(memory) {}
  ~KeptMemory() {
    for (zelmora::ByteBlock* block : {&memory_.file, &memory_.pix}) {
      if (block->capacity > kKeptBytes) block->Release();
    }
  }
  KeptMemory(const KeptMemory&) = delete;
  KeptMemory& operator=(const KeptMemory&) = delete;

 private:
  ConversionMemory& memory_;
};

}  // namespace
}  // namespace zelmora::imagefile

using namespace zelmora::imagefile;

int16_t PcxToPix(const char* pcxPath, const char* pixPath) {
  static ConversionMemory memory;
  const KeptMemory kept(memory);
  switch (zelmora::ReadWholeFile(pcxPath, kInMemoryBytes, memory.file)) {
    case zelmora::WholeFile::kNotOpened:
      ShowError("PCX file not found...", ErrorWait);
      return -1;
    case zelmora::WholeFile::kTooLarge:
      return StreamedPcxToPix(pcxPath, pixPath);
    case zelmora::WholeFile::kRead:
      break;
  }
  const uint8_t* const file = memory.file.data.get();
  const std::size_t length = memory.file.size;
  if (PcxHeaderOf(file, length) < 0) return -2;
  uint32_t lineBytes, lines;
  const uint64_t total = PictureBytes(lineBytes, lines);
  if (total > kInMemoryBytes || !memory.pix.Reserve(4 + total + PcxCodes::kSlack)) {
    return StreamedPcxToPix(pcxPath, pixPath);
  }
  uint8_t* const pix = memory.pix.data.get();
  // One decode into the PIX bytes; a picture that ends before its last line makes no file.
  PcxCodes codes(file, length);
  FlatOut out(pix + 4);
  if (Decode(codes, total, &out) < total) return -4;
  if (!FitsPix(lineBytes, lines)) return -2;
  pix[0] = static_cast<uint8_t>(lineBytes), pix[1] = static_cast<uint8_t>(lineBytes >> 8);
  pix[2] = static_cast<uint8_t>(lines), pix[3] = static_cast<uint8_t>(lines >> 8);
  if (!zelmora::WriteBytesSafely(pixPath, pix, 4 + total)) {
    ShowError("PIX file not created...", ErrorWait);
    return -3;
  }
  return 0;
}
