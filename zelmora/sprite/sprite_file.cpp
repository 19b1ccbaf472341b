// Loading sprites from .spr files and saving them: a 4-byte header (width, height)
// and the planes as they lie in the pixel block.
#include <cstdio>

#include "zelmora/core/file_words.h"
#include "zelmora/core/safe_file.h"
#include "zelmora/platform/platform.h"
#include "zelmora/sprite/spritefile.h"
#include "zelmora/sprite/sprite_internal.h"
#include "zelmora/text/message.h"

namespace zelmora::sprite {
namespace {

constexpr uint32_t kHeaderBytes = 4;
constexpr const char* kDamaged = "Bitmap file damaged...";

using core::FileLength;
using core::ReadWord;
using core::WriteWord;

// The loaders' common path: `fromFile` planes (as many as the file holds) or exactly
// `count`, then `extra` more. `noMemory` is the loader's own message.
int16_t Load(bool fromFile, uint32_t count, uint8_t extra, Sprite& sprite, const char* path,
             const char* noMemory) {
  std::FILE* file = zelmora::OpenForReading(path);
  if (file == nullptr) {
    ShowError("Bitmap file not found...", ErrorWait);
    return -1;
  }
  const uint32_t length = FileLength(file);
  const uint16_t width = ReadWord(file);
  const uint16_t height = ReadWord(file);
  if (height > 255) {
    std::fclose(file);
    ShowError("Sprite DY size too big", ErrorFatal);
    return -1;
  }
  // A file cut inside its header, or one that holds not a single plane of what it
  // claims when its planes are all that is asked for, is damaged, not a heap problem.
  const uint32_t planeBytes = uint32_t{width} * height;
  if (length < kHeaderBytes || (fromFile && extra == 0 && length - kHeaderBytes < planeBytes)) {
    std::fclose(file);
    ShowError(kDamaged, ErrorWait);
    return -1;
  }
  // Sizes are taken whole: a width or height of 0 or a block past 65,535 bytes
  // is refused, never wrapped to a small block that the read then overruns.
  if (fromFile) count = planeBytes == 0 ? 0 : (length - kHeaderBytes) / planeBytes;
  // More than 255 planes do not fit the 8-bit plane count: refused like a block too big.
  const uint64_t planes = uint64_t{count} + extra;
  const uint32_t blockBytes = planes > 255 ? 0 : static_cast<uint32_t>(planes) * planeBytes;
  auto* block = static_cast<uint8_t*>(platform::FarAlloc(blockBytes));
  if (block == nullptr) {
    std::fclose(file);
    ShowError(noMemory, ErrorFatal);
    return -1;
  }
  sprite.width = width;
  sprite.height = static_cast<uint8_t>(height);
  sprite.shownRows = static_cast<uint8_t>(height);
  sprite.planes = static_cast<uint8_t>(planes);
  sprite.hashPlane = 0;
  sprite.hashSize = 0;
  sprite.pixels = block;
  // A short file leaves the rest of the block unfilled; the extra planes are the caller's.
  (void)std::fread(block, 1, count * planeBytes, file);
  std::fclose(file);
  return 0;
}

}  // namespace
}  // namespace zelmora::sprite

using namespace zelmora::sprite;

int16_t LoadSpritePlus(uint8_t extra, Sprite* sprite, const char* path) {
  return Load(true, 0, extra, *sprite, path, "No memory to LoadSpritePlus");
}

int16_t LoadSprite(Sprite* sprite, const char* path) { return LoadSpritePlus(0, sprite, path); }

int16_t LoadSpriteNum(uint8_t count, Sprite* sprite, const char* path) {
  return Load(false, count, 0, *sprite, path, "No memory to LoadSpriteNum");
}

int16_t SaveSprite(const Sprite* sprite, const char* path) {
  const bool saved = RecordFitsBlocks(*sprite) && zelmora::WriteFileSafely(path, [sprite](std::FILE* file) {
    WriteWord(file, sprite->width);
    WriteWord(file, sprite->height);
    if (sprite->pixels != nullptr) std::fwrite(sprite->pixels, 1, BlockBytes(*sprite), file);
  });
  if (!saved) {
    ShowError("Bitmap file not created...", ErrorWait);
    return -1;
  }
  return 0;
}
