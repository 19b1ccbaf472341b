// The floor map: an island of grass with paths, a paved square around a pond,
// ruined walls and shrubs, hedged and set in shallows and a sea wide enough that
// the view never looks past the map's edge while the robot walks. Robots 2 and 3
// stand on stepping stones outside the hedge.
#include <algorithm>
#include <cmath>

#include "demo/data/demo_data.h"

namespace demodata {
namespace {

class MapPainter {
 public:
  explicit MapPainter(Image& map) : map_(map) {}
  void Set(int x, int y, TileKind kind) {
    if (x >= 0 && y >= 0 && x < map_.width && y < map_.height) map_.pixels[std::size_t(y) * map_.width + x] = kind;
  }
  TileKind At(int x, int y) const { return TileKind(map_.pixels[std::size_t(y) * map_.width + x]); }
  void Fill(int x0, int y0, int x1, int y1, TileKind kind) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) Set(x, y, kind);
  }
  void Ellipse(int cx, int cy, double rx, double ry, TileKind kind) {
    for (int y = int(cy - ry); y <= int(cy + ry); ++y)
      for (int x = int(cx - rx); x <= int(cx + rx); ++x) {
        const double u = (x - cx) / rx, v = (y - cy) / ry;
        if (u * u + v * v <= 1.0) Set(x, y, kind);
      }
  }

 private:
  Image& map_;
};

// Cells next to the robots' start places stay free, so every robot can be seen
// and the player can take its first steps in any direction.
bool NearStart(int x, int y) {
  constexpr int Places[3][2] = {{20, 20}, {28, 16}, {12, 26}};
  for (const auto& place : Places)
    if (std::abs(x - place[0]) <= 1 && std::abs(y - place[1]) <= 1) return true;
  return false;
}

}  // namespace

Image MakeFloorMap() {
  Image map{MapSize, MapSize, std::vector<uint8_t>(std::size_t(MapSize) * MapSize, Sea)};
  MapPainter paint(map);
  const WalkArea area = MakeWalkArea();
  // Round the walking area: a hedge, then shallows, then the open sea.
  for (int y = 0; y < MapSize; ++y)
    for (int x = 0; x < MapSize; ++x) {
      const int out = std::max({area.left - x, x - area.right, area.top - y, y - area.bottom});
      if (out <= 0) paint.Set(x, y, Grass);
      else if (out <= 2) paint.Set(x, y, out == 2 && (x * 7 + y * 13) % 5 == 0 ? Pond : Bush);
      else if (out <= 4) paint.Set(x, y, Pond);
    }

  // Paths from the start place to the square, and on to the south and east.
  paint.Fill(area.left, 21, 40, 22, Path);
  paint.Fill(39, 21, 40, area.bottom, Path);
  paint.Fill(40, 46, area.right, 47, Path);
  paint.Fill(22, 23, 23, 44, Path);

  // The paved square with its pond.
  paint.Fill(34, 30, 46, 40, Paving);
  paint.Ellipse(40, 35, 3.2, 2.6, Pond);
  paint.Ellipse(52, 32, 4.5, 3.5, Pond);
  paint.Ellipse(28, 52, 5.5, 4.0, Pond);

  // Ruined walls: a row north of the square, a corner to the east, a yard in the south.
  paint.Fill(26, 26, 33, 26, Wall);
  paint.Fill(48, 24, 56, 24, Wall);
  paint.Fill(56, 24, 56, 29, Wall);
  paint.Fill(44, 52, 56, 52, Wall);
  paint.Fill(44, 52, 44, 60, Wall);
  paint.Fill(56, 52, 56, 60, Wall);
  paint.Fill(44, 60, 48, 60, Wall);
  paint.Fill(52, 60, 56, 60, Wall);
  paint.Fill(45, 53, 55, 59, Paving);

  // Shrubs scattered over the grass, the same ones on every run.
  uint32_t seed = 12345;
  for (int i = 0; i < 70; ++i) {
    seed = seed * 1103515245u + 12345u;
    const int x = area.left + int((seed >> 16) % uint32_t(area.right - area.left + 1));
    seed = seed * 1103515245u + 12345u;
    const int y = area.top + int((seed >> 16) % uint32_t(area.bottom - area.top + 1));
    if (paint.At(x, y) == Grass && !NearStart(x, y)) paint.Set(x, y, Bush);
  }

  // Robots 2 and 3 start outside the walking area, each on a stone of its own.
  paint.Set(28, 16, Paving);
  paint.Set(12, 26, Paving);
  return map;
}

}  // namespace demodata
