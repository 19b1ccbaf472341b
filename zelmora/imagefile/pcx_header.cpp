// The PCX header check, the reader state it sets, the palette at the end of the
// file and the picture's run-length codes.
#include <cstring>

#include "zelmora/core/graphstate.h"
#include "zelmora/core/safe_file.h"
#include "zelmora/imagefile/file_words.h"
#include "zelmora/imagefile/pcx.h"
#include "zelmora/imagefile/pcx_internal.h"
#include "zelmora/palette/palette.h"
#include "zelmora/platform/platform.h"
#include "zelmora/text/message.h"

uint16_t PcxSrcX = 0;
uint16_t PcxSrcY = 0;
uint16_t PcxRight = 0;
uint16_t PcxBottom = 0;
uint16_t PcxLineLast = 0;
uint8_t PcxSetPalette = 1;

namespace zelmora::imagefile {
namespace {

constexpr uint32_t kHeaderBytes = 100;
constexpr uint8_t kPaletteMarker = 12;
constexpr uint32_t kPaletteTail = 1 + PaletteBytes;

// Where codes are read while graphics is off and TmpBuffer is not taken.
uint8_t fallbackBlock[PcxCodes::kBlockBytes];

uint16_t WordAt(const uint8_t* header, int offset) {
  return static_cast<uint16_t>(header[offset] | header[offset + 1] << 8);
}

// The checks of the fields in their order; 0 when all four hold.
int16_t FormatCheck(const uint8_t* header) {
  if (header[0] != 10) return PcxNotPcx;
  if (header[1] != 5) return PcxNotVersion5;
  if (header[2] != 1) return PcxNotRunLength;
  if (header[3] != 8) return PcxNot8Bits;
  return 0;
}

// The picture's extent from an accepted one-plane header into PcxRight, PcxBottom
// and PcxLineLast; the last remark that applies.
int16_t TakeGeometry(const uint8_t* header) {
  const uint16_t xmin = WordAt(header, 4);
  const uint16_t ymin = WordAt(header, 6);
  const uint16_t bytesPerLine = WordAt(header, 66);
  int16_t result = 0;
  if (xmin != 0) {
    PcxRight = static_cast<uint16_t>(PcxRight - xmin);
    result = PcxXminSet;
  }
  if (ymin != 0) {
    PcxBottom = static_cast<uint16_t>(PcxBottom - ymin);
    result = PcxYminSet;
  }
  if (PcxRight > MaxX) result = PcxWider;
  if (PcxBottom > MaxY) result = PcxTaller;
  if (bytesPerLine > ScreenWidth) result = PcxLongLines;
  PcxLineLast = static_cast<uint16_t>(bytesPerLine - 1);
  if (PcxRight > PcxLineLast) PcxRight = PcxLineLast;
  return result;
}

// The palette from the file's last kPaletteTail bytes; false when they do not start with the marker.
bool TakePalette(const uint8_t* tail) {
  if (tail[0] != kPaletteMarker) return false;
  for (uint32_t i = 0; i < PaletteBytes; ++i) LibraryPalette[i] = static_cast<uint8_t>(tail[1 + i] >> 2);
  return true;
}

// The checks and reader state of an accepted header, in the far heap's header buffer as read.
int16_t CheckHeader(const uint8_t* header) {
  int16_t result = FormatCheck(header);
  if (result == 0) {
    PcxRight = WordAt(header, 8);
    PcxBottom = WordAt(header, 10);
    result = header[65] == 1 ? TakeGeometry(header) : PcxNotOnePlane;
  }
  return result;
}

// The 100-byte header buffer of the far heap, zeroed: a file shorter than the header
// reads as zeros past its end, so it fails the checks. Null (after the fatal
// message) when the heap has no room.
uint8_t* HeaderBuffer() {
  auto* header = static_cast<uint8_t*>(platform::FarAlloc(kHeaderBytes));
  if (header == nullptr) {
    ShowError("No memory to PCX header", ErrorFatal);
    return nullptr;
  }
  std::memset(header, 0, kHeaderBytes);
  return header;
}

}  // namespace

bool ReadPcxPalette(std::FILE* file, uint32_t length) {
  uint8_t tail[kPaletteTail];
  if (length < kPaletteTail || std::fseek(file, static_cast<long>(length - kPaletteTail), SEEK_SET) != 0 ||
      std::fread(tail, 1, kPaletteTail, file) != kPaletteTail) {
    return false;
  }
  return TakePalette(tail);
}

int16_t PcxHeaderOf(const uint8_t* file, std::size_t length) {
  uint8_t* header = HeaderBuffer();
  if (header == nullptr) return PcxNotOpened;
  if (length != 0) std::memcpy(header, file, std::min<std::size_t>(length, kHeaderBytes));
  int16_t result = CheckHeader(header);
  if (result >= 0 && (length < kPaletteTail || !TakePalette(file + length - kPaletteTail))) result = PcxNoPalette;
  platform::FarFree(header);
  return result;
}

PcxCodes::PcxCodes(std::FILE* file)
    : file_(file), buffer_(TmpBuffer != nullptr ? TmpBuffer : fallbackBlock), block_(buffer_) {
  std::fseek(file_, 128, SEEK_SET);
}

bool PcxCodes::Refill() {
  if (file_ == nullptr) return false;
  filled_ = static_cast<uint32_t>(std::fread(buffer_, 1, kBlockBytes, file_));
  at_ = 0;
  return filled_ != 0;
}

}  // namespace zelmora::imagefile

using namespace zelmora::imagefile;

int16_t ReadPcxHeader(const char* path) {
  std::FILE* file = zelmora::OpenForReading(path);
  if (file == nullptr) return PcxNotOpened;
  uint8_t* header = HeaderBuffer();
  if (header == nullptr) {
    std::fclose(file);
    return PcxNotOpened;
  }
  (void)std::fread(header, 1, kHeaderBytes, file);
  int16_t result = CheckHeader(header);
  if (result >= 0 && !ReadPcxPalette(file, FileLength(file))) result = PcxNoPalette;
  std::fclose(file);
  platform::FarFree(header);
  return result;
}
