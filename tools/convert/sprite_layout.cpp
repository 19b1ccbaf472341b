// Reading and writing the sprite-file layout.
#include "tools/convert/sprite_layout.h"

#include <algorithm>

namespace convert {
namespace {

// Reads and writes a 4-byte header followed by whole planes of pixels. ParseSpriteLayout works out
// the plane count from the file's length, as the header has none, and SpriteLayoutFile writes the
// same form without checking that the pixels make whole planes.
constexpr std::size_t kHeaderBytes = 4;

}  // namespace

SpriteLayout ParseSpriteLayout(const Bytes& file, const std::string& name) {
  if (file.size() < kHeaderBytes) {
    throw Failure(name + ": " + std::to_string(file.size()) + " bytes, shorter than the 4-byte width and height");
  }
  SpriteLayout layout;
  // The low byte comes first: bytes 64 and 1 give 64 + 256 = 320.
  layout.width = file[0] | file[1] << 8;
  layout.height = file[2] | file[3] << 8;
  const std::string size = std::to_string(layout.width) + "x" + std::to_string(layout.height);
  // Must precede the remainder and division below, which would divide by zero.
  if (layout.width == 0 || layout.height == 0) throw Failure(name + ": its header gives the size " + size + ", which holds no pixel");
  const std::size_t plane = std::size_t{layout.width} * layout.height;
  const std::size_t data = file.size() - kHeaderBytes;
  // Needed besides the remainder test, since a bare header has 0 pixel bytes and 0 % plane is 0.
  if (data < plane) {
    throw Failure(name + ": damaged, " + std::to_string(data) + " pixel bytes where one " + size + " plane needs " +
                  std::to_string(plane));
  }
  if (data % plane != 0) {
    throw Failure(name + ": damaged, " + std::to_string(data % plane) + " bytes after its last whole " + size + " plane");
  }
  layout.planes = static_cast<uint32_t>(data / plane);
  layout.pixels.assign(file.begin() + kHeaderBytes, file.end());
  return layout;
}

Bytes SpriteLayoutFile(uint16_t width, uint16_t height, const Bytes& pixels) {
  Bytes file(kHeaderBytes + pixels.size());
  file[0] = static_cast<uint8_t>(width);
  file[1] = static_cast<uint8_t>(width >> 8);
  file[2] = static_cast<uint8_t>(height);
  file[3] = static_cast<uint8_t>(height >> 8);
  std::copy(pixels.begin(), pixels.end(), file.begin() + kHeaderBytes);
  return file;
}

}  // namespace convert
