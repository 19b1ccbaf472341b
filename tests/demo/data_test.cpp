// The demo's generated data: the layout table covers the floor exactly and draws
// far before near, the map keeps the view on it wherever the robot walks, and
// the tiles and robot views have the shapes the demo draws them with.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "demo/data/demo_data.h"
#include "demo/walk/walk_rules.h"

using namespace demodata;

namespace {

constexpr int Width = 640, Height = 480, S = TileSize, H = TileSize / 2;

// Calls put(x, y) for every screen pixel a table record draws, by the tile
// routines' rules: upper rows i at y + i, lower rows j at y + h + j (a lower half
// alone from line y), left halves up to column x, right halves from x + 1.
template <typename Put>
void ForEachPixel(const TableRecord& r, Put put) {
  const bool upper = r.kind == 0 || r.kind == 1 || r.kind == 2 || r.kind == 4;
  const bool lower = r.kind != 1;
  const int lowerLine = (r.kind == 0 || r.kind == 2 || r.kind == 4) ? r.sy + H : r.sy;
  auto row = [&](int left, int length, int line) {
    for (int x = left; x < left + length; ++x) {
      if ((r.kind == 2 && x > r.sx) || (r.kind == 4 && x <= r.sx)) continue;
      put(x, line);
    }
  };
  if (upper)
    for (int i = 0; i < H; ++i) row(r.sx - 2 * i, 4 * i + 2, r.sy + i);
  if (lower)
    for (int j = 0; j < H; ++j) row(r.sx - (S - 2 - 2 * j), 2 * S - 2 - 4 * j, lowerLine + j);
}

bool InFloor(int x, int y) { return x >= FloorLeft && x <= FloorRight && y >= FloorTop && y <= FloorBottom; }

}  // namespace

TEST(FloorTable, CoversTheFloorAreaExactlyOnceAndNothingElse) {
  std::vector<int> cover(Width * Height, 0);
  int outside = 0;
  for (const TableRecord& r : MakeFloorTable()) {
    ForEachPixel(r, [&](int x, int y) {
      if (x < 0 || y < 0 || x >= Width || y >= Height || !InFloor(x, y)) ++outside;
      else ++cover[y * Width + x];
    });
  }
  EXPECT_EQ(outside, 0);
  int gaps = 0, overlaps = 0;
  for (int y = FloorTop; y <= FloorBottom; ++y)
    for (int x = FloorLeft; x <= FloorRight; ++x) {
      gaps += cover[y * Width + x] == 0;
      overlaps += cover[y * Width + x] > 1;
    }
  EXPECT_EQ(gaps, 0);
  EXPECT_EQ(overlaps, 0);
}

TEST(FloorTable, DrawsFarCellsBeforeNearOnesAndRobotsOnlyBelowTheTitle) {
  const std::vector<TableRecord> table = MakeFloorTable();
  const int16_t robotTop = RobotTopRow();
  for (std::size_t i = 0; i < table.size(); ++i) {
    const TableRecord& r = table[i];
    EXPECT_TRUE(r.kind >= 0 && r.kind <= 4) << i;
    if (i > 0) {
      EXPECT_LE(table[i - 1].dy - table[i - 1].dx, r.dy - r.dx) << "record " << i << " is farther";
    }
    // A robot on a whole tile stays on the screen and below the title bar.
    if (r.kind == 0) {
      EXPECT_GT(r.sy - RobotOffset + robotTop, TitleBottom) << i;
      EXPECT_LE(r.sy - RobotOffset + RobotHeight, Height) << i;
    }
  }
}

TEST(FloorMap, EveryCellTheViewLooksAtFromAWalkableCellLiesOnTheMap) {
  const Image map = MakeFloorMap();
  const std::vector<TableRecord> table = MakeFloorTable();
  ASSERT_EQ(map.width, MapSize);
  ASSERT_EQ(map.pixels.size(), std::size_t(MapSize) * MapSize);
  int walkable = 0;
  for (int y = 0; y < MapSize; ++y)
    for (int x = 0; x < MapSize; ++x) {
      if (map.pixels[y * MapSize + x] >= Sea) continue;
      const bool robotStone = (x == 28 && y == 16) || (x == 12 && y == 26);
      if (robotStone) continue;  // robots 2 and 3 never move and block their cells
      ++walkable;
      // The view rests at robot - lead; while gliding it lies between such places,
      // so the extremes of the leads on each axis cover it.
      for (int lx : {1, 8})
        for (int ly : {3, 10})
          for (const TableRecord& r : table) {
            const int cx = x - lx + r.dx, cy = y - ly + r.dy;
            ASSERT_TRUE(cx >= 0 && cy >= 0 && cx < MapSize && cy < MapSize)
                << "from " << x << "," << y << " lead " << lx << "," << ly;
          }
    }
  EXPECT_GT(walkable, 1000);
  for (const auto& lead : DirLead) {
    EXPECT_TRUE(lead[0] >= 1 && lead[0] <= 8 && lead[1] >= 3 && lead[1] <= 10);
  }
}

TEST(FloorMap, StartPlacesAreFreeAndTheHedgeBlocksTheWayNorth) {
  const Image map = MakeFloorMap();
  auto at = [&](int x, int y) { return map.pixels[y * MapSize + x]; };
  for (auto [x, y] : {std::pair{20, 20}, {20, 19}, {28, 16}, {12, 26}}) EXPECT_LT(at(x, y), Sea) << x << "," << y;
  EXPECT_GE(at(20, 18), Sea);
}

TEST(FloorMap, LeadsKeepThePlayerWellInsideTheFloor) {
  const std::vector<TableRecord> table = MakeFloorTable();
  for (int d = 0; d < 8; ++d) {
    const auto record = std::find_if(table.begin(), table.end(), [&](const TableRecord& r) {
      return r.kind == 0 && r.dx == DirLead[d][0] && r.dy == DirLead[d][1];
    });
    ASSERT_NE(record, table.end()) << "direction " << d;
    // At least two tiles of floor on every side of the robot's tile.
    EXPECT_GE(record->sx - FloorLeft, 2 * S) << d;
    EXPECT_GE(FloorRight - record->sx, 2 * S) << d;
    EXPECT_GE(record->sy - FloorTop, 2 * S) << d;
    EXPECT_GE(FloorBottom - record->sy, 2 * S) << d;
  }
}

TEST(FloorTiles, EveryKindIsAnOpaqueDiamondInThePackedLayout) {
  const Image tiles = MakeFloorTiles();
  ASSERT_EQ(tiles.width, S);
  ASSERT_EQ(tiles.height, S);
  ASSERT_EQ(tiles.pixels.size(), std::size_t(S) * S * TileKinds);
  EXPECT_EQ(std::count(tiles.pixels.begin(), tiles.pixels.end(), 0), 0);
  // The kinds look different from each other.
  for (int a = 0; a < TileKinds; ++a)
    for (int b = a + 1; b < TileKinds; ++b)
      EXPECT_FALSE(std::equal(tiles.pixels.begin() + a * S * S, tiles.pixels.begin() + (a + 1) * S * S,
                              tiles.pixels.begin() + b * S * S))
          << a << " and " << b;
}

TEST(RobotViews, StandOnTheirTileAndStayInsideItBelowItsMiddle) {
  for (uint8_t d : {0, 1, 2, 3, 7}) {
    const Image view = MakeRobotView(d);
    ASSERT_EQ(view.width, RobotWidth);
    ASSERT_EQ(view.height, RobotHeight);
    int opaque = 0;
    for (int row = 0; row < RobotHeight; ++row)
      for (int column = 0; column < RobotWidth; ++column) {
        if (view.pixels[row * RobotWidth + column] == 0) continue;
        ++opaque;
        // Tile at (50, 50) in sprite pixels: its lower half is rows 62..73.
        const int j = row - RobotOffset - H;
        if (j < 0) continue;
        const int left = RobotOffset - (S - 2 - 2 * j), right = RobotOffset + (S - 2 - 2 * j) + 1;
        EXPECT_TRUE(j < H && column >= left && column <= right)
            << "direction " << int(d) << " pixel " << column << "," << row << " lies on a nearer tile";
      }
    EXPECT_GT(opaque, 600) << int(d);
  }
}

TEST(RobotViews, FacingAwayHidesTheEyesThatFacingTheViewerShows) {
  constexpr uint8_t Eyes = 209;
  auto eyes = [&](uint8_t d) {
    const Image v = MakeRobotView(d);
    return std::count(v.pixels.begin(), v.pixels.end(), Eyes);
  };
  EXPECT_GT(eyes(7), 20);
  EXPECT_LT(eyes(3) * 10, eyes(7));
  EXPECT_GT(eyes(0), eyes(2));
}
