// The walk demo's data, made from code: floor tiles, floor map, the screen's
// layout table and the robot's five views, and the files that hold them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace demodata {

// Tile kinds, which are also the tile sprite's planes: 0..2 walkable, 3 and up block.
enum TileKind : uint8_t { Grass, Path, Paving, Sea, Wall, Pond, Bush, TileKinds };

constexpr uint8_t TileSize = 24;    // tile sprites are 24 x 24: diamonds 46 wide, 24 high
constexpr uint16_t MapSize = 80;    // the floor map is 80 x 80 cells
constexpr uint16_t RobotWidth = 102;  // odd axis at column 50.5, so mirrored views stay on their cell
constexpr uint16_t RobotHeight = 72;

// The screen area the layout table covers: columns FloorLeft..FloorRight, rows FloorTop..FloorBottom.
constexpr int16_t FloorLeft = 8, FloorRight = 631, FloorTop = 32, FloorBottom = 439;
constexpr int16_t TitleBottom = 21;  // last row of the title bar, which no frame draws again

// A picture in sprite file layout: planes one after another, rows top first.
struct Image {
  uint16_t width = 0, height = 0;
  std::vector<uint8_t> pixels;
};

// One record of the layout table, as the demo reads it.
struct TableRecord {
  int16_t kind, dx, dy, sx, sy;
};

// Cells a walking robot may stand on: the rectangle inside the map's blocking border.
struct WalkArea {
  int16_t left, top, right, bottom;
};

Image MakeFloorTiles();                     // one diamond per TileKind
std::vector<TableRecord> MakeFloorTable();  // the 640 x 480 layout, far rows first
WalkArea MakeWalkArea();                    // from the table's offsets and the view leads
Image MakeFloorMap();                       // one plane: the tile kind of every cell
Image MakeRobotView(uint8_t direction);     // the robot facing `direction`, background 0
int16_t RobotTopRow();                      // highest row of any robot view that is not background

bool WriteSpriteFile(const std::string& path, const Image& image);                  // width, height, planes
bool WriteTableFile(const std::string& path, const std::vector<TableRecord>& table);  // 16-bit words
bool WriteDemoData(const std::string& folder);  // all eight files of the demo into folder

}  // namespace demodata
