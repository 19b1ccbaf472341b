// The walk demo: a title band, the visible part of an isometric floor drawn from
// a layout table, and robots on it; the player's robot turns and walks, and the
// view glides after it one map cell per frame.
#include "demo/walk/walk_demo.h"

#include <cstdio>

#include "zelmora/core/safe_file.h"
#include "zelmora/zelmora.h"

Sprite FloorTiles{};
Sprite FloorMap{};
Sprite RobotSprites[8]{};
Sprite FanBand{};
uint8_t* FloorTable = nullptr;
uint16_t FloorTableWords = 0;
int16_t RobotX = 20, RobotY = 20;
int16_t ViewX = 0, ViewY = 0;
int8_t RobotDirs[RobotDirCount]{};

namespace walkdemo {
namespace {

constexpr uint8_t OffMapTile = 3;  // cells off the map block and are drawn as plain water
constexpr uint8_t TableRecordWords = 5;
constexpr int32_t TableFileLimit = 32768;  // longer files are read up to their last record below it

// Kept in code page 866, as the console of the machine shows them.
constexpr const char* SpritesNotLoaded =
    "\x8D\xA5\xA2\xAE\xA7\xAC\xAE\xA6\xAD\xAE \xA7\xA0\xA3\xE0\xE3\xA7\xA8\xE2\xEC \xE1\xAF\xE0\xA0\xA9\xE2\xEB";
constexpr const char* FloorNotLoaded =
    "\x8D\xA5\xA2\xAE\xA7\xAC\xAE\xA6\xAD\xAE \xA7\xA0\xA3\xE0\xE3\xA7\xA8\xE2\xEC \xAF\xAE\xAB";

// Robot file of each direction; directions 4, 5 and 6 are 2, 1 and 0 mirrored.
struct RobotView {
  const char* path;
  bool mirrored;
};
constexpr RobotView RobotViews[8] = {{"rob1_0.spr", false}, {"rob1_1.spr", false}, {"rob1_2.spr", false},
                                     {"rob1_3.spr", false}, {"rob1_2.spr", true},  {"rob1_1.spr", true},
                                     {"rob1_0.spr", true},  {"rob1_7.spr", false}};

// Word i of a table record, little-endian; read inline, as every record takes five.
int16_t RecordWord(const uint8_t* record, int i) {
  return static_cast<int16_t>(record[2 * i] | record[2 * i + 1] << 8);
}

// The whole table file into one heap block of words + 10 bytes; no block, no records.
void ReadFloorTable() {
  std::FILE* file = zelmora::OpenForReading("floors3.tbl");
  if (file == nullptr) {
    ShowError("Floor table not found...", ErrorWait);
    return;
  }
  std::fseek(file, 0, SEEK_END);
  long length = std::ftell(file);
  std::fseek(file, 0, SEEK_SET);
  if (length < 0) length = 0;
  if (length >= TableFileLimit) length = TableFileLimit - 1;
  const uint16_t words = static_cast<uint16_t>(length / 2);
  FloorTable = static_cast<uint8_t*>(platform::FarAlloc(uint32_t{words} * 2 + 10));
  if (FloorTable != nullptr) {
    const std::size_t got = std::fread(FloorTable, 1, std::size_t{words} * 2, file);
    FloorTableWords = static_cast<uint16_t>(got / 2);
  }
  std::fclose(file);
}

void Decorate() {
  DrawColor = 15;
  for (int16_t k = 60; k <= 190; ++k) {
    Line(k, 0, static_cast<int16_t>(-k), static_cast<int16_t>(k / 2));
    Line(static_cast<int16_t>(ScreenWidth - k), 0, k, static_cast<int16_t>(k / 2));
  }
  Bar(0, 0, static_cast<int16_t>(ScreenWidth), 32);
  DrawColor = 10;
  Bar(0, 0, static_cast<int16_t>(ScreenWidth), 22);
  TextOpaque = 0;
  DrawColor = 255;
  Rectangle(0, 0, static_cast<int16_t>(ScreenWidth), 22);
  PrintXY(190, 4, "DEMO MODEL by Kestrow");
  GetImage(0, 22, ScreenWidth, 78, FanBand);
}

void DrawTile(int16_t kind, uint8_t tile, int16_t sx, int16_t sy) {
  switch (kind) {
    case 0: PutTile(tile, sx, sy, FloorTiles); break;
    case 1: PutTileTop(tile, sx, sy, FloorTiles); break;
    case 2: PutTileLeft(tile, sx, sy, FloorTiles); break;
    case 4: PutTileRight(tile, sx, sy, FloorTiles); break;
    default: PutTileBottom(tile, sx, sy, FloorTiles); break;
  }
}

// One step of v toward target.
bool StepToward(int16_t& v, int16_t target) {
  if (target < v) --v;
  else if (target > v) ++v;
  else return false;
  return true;
}

void Walk(int16_t step, uint8_t direction) {
  const int16_t oldX = RobotX, oldY = RobotY;
  RobotX = static_cast<int16_t>(RobotX + step * DirStep[direction][0]);
  RobotY = static_cast<int16_t>(RobotY + step * DirStep[direction][1]);
  if (FloorCell(1, RobotX, RobotY) != 0 || FloorCell(0, RobotX, RobotY) >= 3) {
    RobotX = oldX;
    RobotY = oldY;
    return;
  }
  DrawColor = 0;
  PutPlanePixel(1, oldX, oldY, FloorMap);
  DrawColor = 1;
  PutPlanePixel(1, RobotX, RobotY, FloorMap);
}

}  // namespace
}  // namespace walkdemo

using namespace walkdemo;

uint16_t Random(uint16_t n) { return static_cast<uint16_t>((uint32_t(platform::Rand()) * n) / 32768u); }

uint8_t FloorCell(uint8_t plane, int16_t column, int16_t row) {
  // Off the map the lookup reads 0, so only a 0 of plane 0 asks where the cell is.
  const uint8_t cell = GetPlanePixel(plane, column, row, FloorMap);
  if (cell != 0 || plane != 0) return cell;
  const bool onMap = column >= 0 && row >= 0 && column < FloorMap.width && row < FloorMap.height && FloorMap.planes > 0;
  return onMap ? 0 : OffMapTile;
}

bool StartWalkDemo() {
  SetVideoMode(0x101);
  SetPalette(LibraryPalette);
  ClearScreen(0);
  DrawColor = 255;
  BackColor = 0;

  bool loaded = LoadSpritePlus(1, FloorTiles, "floors.spr") == 0;
  // Even without the tiles: their missing plane 3 then shows its own window too.
  ClearPlane(3, 214, FloorTiles);
  for (uint8_t d = 0; d < 8; ++d) {
    const bool robot = LoadSprite(RobotSprites[d], RobotViews[d].path) == 0;
    if (robot && RobotViews[d].mirrored) MirrorPlane(0, RobotSprites[d]);
    loaded = loaded && robot;
  }
  if (!loaded) {
    ShowError(SpritesNotLoaded, ErrorWait);
    return false;
  }
  if (LoadSpritePlus(1, FloorMap, "floors.map") != 0) {
    ShowError(FloorNotLoaded, ErrorWait);
    return false;
  }
  ClearPlane(1, 0, FloorMap);

  constexpr int16_t Robots[3][2] = {{20, 20}, {28, 16}, {12, 26}};
  for (uint8_t n = 0; n < 3; ++n) {
    DrawColor = static_cast<uint8_t>(n + 1);
    PutPlanePixel(1, Robots[n][0], Robots[n][1], FloorMap);
  }
  ReadFloorTable();
  for (int8_t& dir : RobotDirs) dir = static_cast<int8_t>(Random(8));
  Decorate();

  ViewX = ViewY = 0;
  TextOpaque = 1;
  DrawColor = 255;
  BackColor = 15;
  RetraceSync = 0;
  return true;
}

bool DrawWalkFrame() {
  const uint8_t direction = static_cast<uint8_t>(RobotDirs[1]) & 7;
  const bool movedX = StepToward(ViewX, static_cast<int16_t>(RobotX - DirLead[direction][0]));
  const bool movedY = StepToward(ViewY, static_cast<int16_t>(RobotY - DirLead[direction][1]));

  PutSprite(0, 0, 22, FanBand);
  // The table and the view as locals: no drawing call changes them. A partial last
  // record is not drawn.
  const uint8_t* record = FloorTable;
  const uint8_t* const end = record + 2 * (FloorTableWords - FloorTableWords % TableRecordWords);
  const int16_t viewX = ViewX, viewY = ViewY;
  for (; record != end; record += 2 * TableRecordWords) {
    const int16_t kind = RecordWord(record, 0), sx = RecordWord(record, 3), sy = RecordWord(record, 4);
    const int16_t column = static_cast<int16_t>(viewX + RecordWord(record, 1));
    const int16_t row = static_cast<int16_t>(viewY + RecordWord(record, 2));
    DrawTile(kind, FloorCell(0, column, row), sx, sy);
    if (kind != 0 || sx < 0 || sy < 0) continue;  // no robot stands on a half or off the screen
    const uint8_t robot = FloorCell(1, column, row);
    if (robot != 0 && robot < RobotDirCount) {
      Sprite& view = RobotSprites[static_cast<uint8_t>(RobotDirs[robot]) & 7];
      PutSprite(0, static_cast<int16_t>(sx - RobotOffset), static_cast<int16_t>(sy - RobotOffset), view);
    }
  }

  DrawColor = 255;
  BackColor = 15;
  TextOpaque = 1;
  const int16_t low = static_cast<int16_t>(ScreenHeight - 32), lower = static_cast<int16_t>(ScreenHeight - 16);
  PrintXY(4, low, "ZX:%d ", ViewX);
  PrintXY(4, lower, "ZY:%d ", ViewY);
  PrintXY(580, low, "RX:%d ", RobotX);
  PrintXY(580, lower, "RY:%d ", RobotY);
  return movedX || movedY;
}

uint16_t TakeWalkKey(bool viewMoved) {
  if (!viewMoved) return WaitKey();
  const uint16_t key = ReadKey();
  platform::Delay(100);
  return key;
}

bool HandleWalkKey(uint16_t key) {
  uint8_t direction = static_cast<uint8_t>(RobotDirs[1]) & 7;
  switch (key) {
    case KeyUp: Walk(1, direction); break;
    case KeyDown: Walk(-1, direction); break;
    case KeyLeft: direction = static_cast<uint8_t>((direction + 7) % 8); break;
    case KeyRight: direction = static_cast<uint8_t>((direction + 1) % 8); break;
    default: break;
  }
  RobotDirs[1] = static_cast<int8_t>(direction);
  return key != KeyEsc;
}

void EndWalkDemo() {
  WaitKey();
  platform::FarFree(FloorTable);
  FloorTable = nullptr;
  FloorTableWords = 0;
  FreeSprite(FanBand);
  FreeSprite(FloorMap);
  for (Sprite& robot : RobotSprites) FreeSprite(robot);
  FreeSprite(FloorTiles);
}

void WalkDemo() {
  if (StartWalkDemo()) {
    while (HandleWalkKey(TakeWalkKey(DrawWalkFrame()))) {
    }
    EndWalkDemo();
  }
  SetVideoMode(3);
  platform::Exit(0);
}
