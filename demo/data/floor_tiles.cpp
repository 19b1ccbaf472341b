// The floor tiles: one diamond per plane in the packed tile layout (rows of 2, 6,
// ... 46, 46, ... 6, 2 pixels), painted from the default palette's ramps. Each
// pixel is painted from its place inside the cell, so patterns meet across tiles.
#include <cmath>
#include <cstdint>

#include "demo/data/demo_data.h"

namespace demodata {
namespace {

// Default palette ramps: entry 16k is the brightest, 16k + 15 the darkest.
constexpr uint8_t Ramp(uint8_t ramp, int shade) {
  return uint8_t(16 * ramp + (shade < 0 ? 0 : shade > 14 ? 14 : shade));
}
constexpr uint8_t GreenRamp = 3, LeafRamp = 4, StoneRamp = 5, SlateRamp = 15, KhakiRamp = 10, BlueRamp = 13;
constexpr uint8_t SeaColour = 214;  // what the demo paints tile 3 with anyway

// A pixel of the diamond: its offset from the diamond's centre on screen and its
// place in the cell along the map's column and row directions (0..1 each).
struct Spot {
  double x, y;  // screen pixels from the centre
  double c, r;  // cell coordinates: c grows up-right, r grows down-right
};

// A repeatable value 0..1 for pixel (x, y) of a tile, different per salt.
double Noise(int x, int y, int salt) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(salt) * 1442695041u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

uint8_t PaintGrass(const Spot& p, int px, int py) {
  const double n = Noise(px, py, 1);
  if (n > 0.93) return Ramp(GreenRamp, 8);  // darker blades
  if (n < 0.06) return Ramp(GreenRamp, 3);  // lit blades
  return Ramp(GreenRamp, 5 + int(Noise(px / 2, py, 2) * 2.0 + p.r));
}

uint8_t PaintPath(const Spot& p, int px, int py) {
  const double n = Noise(px, py, 3);
  if (n > 0.95) return Ramp(KhakiRamp, 8);  // pebbles
  if (n < 0.05) return Ramp(KhakiRamp, 1);
  return Ramp(KhakiRamp, 3 + int(Noise(px / 3, py / 2, 4) * 2.0 + p.r * 0.8));
}

// Four slabs per cell with dark joints on the cell's halves.
uint8_t PaintPaving(const Spot& p, int px, int py) {
  const double jc = std::fabs(std::fmod(p.c * 2.0 + 1.0, 1.0)), jr = std::fabs(std::fmod(p.r * 2.0 + 1.0, 1.0));
  if (jc < 0.07 || jr < 0.07) return Ramp(StoneRamp, 10);
  const int slab = int(p.c * 2.0) * 2 + int(p.r * 2.0);
  return Ramp(StoneRamp, 3 + slab % 2 + int(Noise(px, py, 5) * 1.6));
}

// A raised stone block: lit bevels on the far edges, shaded on the near ones,
// and brick joints on its top.
uint8_t PaintWall(const Spot& p, int px, int py) {
  constexpr double Bevel = 0.13;
  if (p.r < Bevel) return Ramp(SlateRamp, 1);        // upper-left edge, facing the light
  if (p.c > 1.0 - Bevel) return Ramp(SlateRamp, 4);  // upper-right edge
  if (p.c < Bevel) return Ramp(SlateRamp, 9);        // lower-left edge
  if (p.r > 1.0 - Bevel) return Ramp(SlateRamp, 12); // lower-right edge, in shadow
  const double row = (p.r - Bevel) / (1.0 - 2 * Bevel) * 3.0;
  const double shift = int(row) % 2 ? 0.5 : 0.0;
  const double brick = std::fmod((p.c - Bevel) / (1.0 - 2 * Bevel) * 2.0 + shift, 1.0);
  if (row - int(row) < 0.12 || brick < 0.08) return Ramp(SlateRamp, 8);
  return Ramp(SlateRamp, 3 + int(Noise(px, py, 6) * 2.0));
}

// Dark water with short bright wave crests.
uint8_t PaintPond(const Spot& p, int px, int py) {
  const double wave = std::sin(p.x * 0.45 + std::sin(p.y * 0.9) * 2.0) + std::sin(p.y * 1.3);
  if (wave > 1.55) return Ramp(BlueRamp, 2);
  if (wave > 1.2) return Ramp(BlueRamp, 5);
  return Ramp(BlueRamp, 8 + int(Noise(px, py, 7) * 1.5));
}

// A round shrub on grass, lit from the upper left.
uint8_t PaintBush(const Spot& p, int px, int py) {
  const double bx = p.x / 15.0, by = (p.y + 3.0) / 11.0;
  const double d = bx * bx + by * by;
  if (d > 1.0) {
    // Its shadow falls down-right on the grass.
    const double sx = (p.x - 4.0) / 16.0, sy = (p.y - 3.0) / 8.0;
    return sx * sx + sy * sy < 1.0 ? Ramp(GreenRamp, 10) : PaintGrass(p, px, py);
  }
  const double z = std::sqrt(1.0 - d);
  const double light = (-bx * 0.55 - by * 0.45 + z * 0.7);
  const int shade = int(9.5 - light * 8.0 + Noise(px, py, 8) * 2.5);
  return Ramp(LeafRamp, shade);
}

uint8_t Paint(TileKind kind, const Spot& p, int px, int py) {
  switch (kind) {
    case Grass: return PaintGrass(p, px, py);
    case Path: return PaintPath(p, px, py);
    case Paving: return PaintPaving(p, px, py);
    case Sea: return SeaColour;
    case Wall: return PaintWall(p, px, py);
    case Pond: return PaintPond(p, px, py);
    case Bush: return PaintBush(p, px, py);
    case TileKinds: break;
  }
  return 0;
}

}  // namespace

Image MakeFloorTiles() {
  constexpr int s = TileSize, h = TileSize / 2;
  Image tiles{s, s, {}};
  tiles.pixels.reserve(std::size_t(s) * s * TileKinds);
  for (int kind = 0; kind < TileKinds; ++kind) {
    // Rows in packing order: the upper half grows by 4 per row, the lower half shrinks.
    for (int row = 0; row < s; ++row) {
      const int left = row < h ? -2 * row : -(s - 2 - 2 * (row - h));
      const int length = row < h ? 4 * row + 2 : 2 * s - 2 - 4 * (row - h);
      for (int px = left; px < left + length; ++px) {
        Spot p;
        p.x = px - 0.5;
        p.y = row - (h - 0.5);
        const double along = (p.x + s) / s, across = p.y / h;
        p.c = (along - across) / 2.0;
        p.r = (along + across) / 2.0;
        tiles.pixels.push_back(Paint(TileKind(kind), p, px, row));
      }
    }
  }
  return tiles;
}

}  // namespace demodata
