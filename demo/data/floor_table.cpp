// The layout table: diamonds on a lattice of half-tile steps, whole inside the
// floor rectangle and cut in half along its edges, listed far row to near row
// so that a robot is drawn after every tile behind it.
#include <algorithm>

#include "demo/data/demo_data.h"
#include "demo/walk/walk_rules.h"

namespace demodata {
namespace {

constexpr int16_t Half = TileSize / 2;
constexpr int16_t Columns = (FloorRight + 1 - FloorLeft) / TileSize;    // axis steps across: 26
constexpr int16_t Rows = (FloorBottom + 1 - FloorTop) / Half;           // middle-line steps down: 34
static_assert(Columns % 2 == 0 && Rows % 2 == 0, "the floor's corners must fall between diamonds");

// Lattice point (a, b) holds a diamond when a + b is odd, so no diamond sits on a
// corner of the floor and every edge is cut through diamond axes only.
// The robot's leads put it around lattice (13, 19): the middle of the floor across,
// a little below the middle down, where it sees most of what lies ahead.
constexpr int16_t SumAtLeft = -2;   // (dx + dy) of lattice column 0
constexpr int16_t DiffAtTop = -17;  // (dy - dx) of lattice row 0

// Kinds of the records for lattice point (a, b): edges get halves. Near the top,
// where a robot would reach into the title bar, which no frame draws again,
// a whole diamond is drawn as its two halves, which carry no robot.
std::vector<int16_t> Kinds(int16_t a, int16_t b, int16_t robotlessRows) {
  if (b == 0) return {3};        // lower half under the top edge
  if (b == Rows) return {1};     // upper half above the bottom edge
  if (a == 0) return {4};        // right half beside the left edge
  if (a == Columns) return {2};  // left half beside the right edge
  if (b <= robotlessRows) return {2, 4};
  return {0};
}

}  // namespace

std::vector<TableRecord> MakeFloorTable() {
  // A robot on row b reaches up to line (top of its tile) - RobotOffset + RobotTopRow().
  const int16_t robotTop = RobotTopRow();
  int16_t robotlessRows = 0;
  while (FloorTop - Half + (robotlessRows + 1) * Half - RobotOffset + robotTop <= TitleBottom) ++robotlessRows;
  std::vector<TableRecord> table;
  for (int16_t b = 0; b <= Rows; ++b) {
    for (int16_t a = 0; a <= Columns; ++a) {
      if ((a + b) % 2 == 0) continue;
      const int16_t sum = a + SumAtLeft, diff = b + DiffAtTop;
      const int16_t sx = FloorLeft - 1 + a * TileSize;
      const int16_t top = FloorTop - Half + b * Half;
      for (int16_t kind : Kinds(a, b, robotlessRows)) {
        // A lower half is drawn from its widest row, on the floor's top line.
        const int16_t sy = kind == 3 ? FloorTop : top;
        table.push_back({kind, int16_t((sum - diff) / 2), int16_t((sum + diff) / 2), sx, sy});
      }
    }
  }
  return table;
}

WalkArea MakeWalkArea() {
  int16_t dxMin = 0, dxMax = 0, dyMin = 0, dyMax = 0;
  int16_t lxMin = DirLead[0][0], lxMax = lxMin, lyMin = DirLead[0][1], lyMax = lyMin;
  for (const TableRecord& r : MakeFloorTable()) {
    dxMin = std::min(dxMin, r.dx), dxMax = std::max(dxMax, r.dx);
    dyMin = std::min(dyMin, r.dy), dyMax = std::max(dyMax, r.dy);
  }
  for (const auto& lead : DirLead) {
    lxMin = std::min(lxMin, lead[0]), lxMax = std::max(lxMax, lead[0]);
    lyMin = std::min(lyMin, lead[1]), lyMax = std::max(lyMax, lead[1]);
  }
  // The view rests at robot - lead and looks at view + offset: both must stay on the map.
  return {int16_t(lxMax - dxMin), int16_t(lyMax - dyMin), int16_t(MapSize - 1 - dxMax + lxMin),
          int16_t(MapSize - 1 - dyMax + lyMin)};
}

}  // namespace demodata
