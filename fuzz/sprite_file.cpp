// Sprite files through the three loaders, then drawn, made into tiles and saved:
// whatever the header says, nothing is read or written outside its block.
#include <cstdlib>
#include <cstring>

#include "fuzz/harness.h"
#include "zelmora/zelmora.h"

namespace {

// Draws what a load gave where a program might put it: at the corner, running
// off the bottom right, and starting left of and above the screen.
void DrawEverywhere(Sprite& sprite) {
  constexpr int16_t kPlaces[3][2] = {{0, 0}, {600, 440}, {-30, -20}};
  for (const auto& at : kPlaces) {
    PutImage(0, at[0], at[1], sprite);
    PutSprite(0, at[0], at[1], sprite);
  }
  PutTile(0, 100, 100, sprite);
  PutTileBottom(0, 200, 300, sprite);
  PutTileLeft(0, 300, 300, sprite);
}

// A load that succeeded is saved and loaded again: the same sizes and pixels.
void CheckRoundTrip(const Sprite& loaded) {
  const std::string path = fuzz::WorkFolder() + "/saved.spr";
  Sprite again{};
  if (SaveSprite(loaded, path.c_str()) != 0 || LoadSprite(again, path.c_str()) != 0) std::abort();
  const std::size_t bytes = std::size_t{loaded.width} * loaded.height * loaded.planes;
  if (again.width != loaded.width || again.height != loaded.height || again.planes != loaded.planes ||
      std::memcmp(again.pixels, loaded.pixels, bytes) != 0) {
    std::abort();
  }
  FreeSprite(again);
}

// One loader on the input; its blocks go back to the heap even after an exit.
template <typename Load, typename Use>
void Try(Load load, Use use) {
  fuzz::EnsureGraphics();
  Sprite sprite{};
  fuzz::Guarded([&] {
    if (load(sprite) == 0) use(sprite);
  });
  FreeSprite(sprite);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string path = fuzz::WriteInput(data, size, "input.spr");
  const char* file = path.c_str();
  Try([&](Sprite& s) { return LoadSprite(s, file); },
      [](Sprite& s) {
        CheckRoundTrip(s);
        DrawEverywhere(s);
      });
  // As the demo loads its tiles and map: one extra plane, filled by the caller.
  Try([&](Sprite& s) { return LoadSpritePlus(1, s, file); },
      [](Sprite& s) {
        ClearPlane(static_cast<uint8_t>(s.planes - 1), 214, s);
        MirrorPlane(0, s);
        DrawEverywhere(s);
      });
  Try([&](Sprite& s) { return LoadSpriteNum(2, s, file); },
      [](Sprite& s) {
        PutSprite(1, 10, 10, s);
        FlipPlane(1, s);
      });
  return 0;
}
