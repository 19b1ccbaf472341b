// The walk demo end to end on the headless emulated PC: start-up and shutdown,
// the gliding view, walking and turning, and the failure paths, read from the
// console, the keyboard buffer and the screen's bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "demo/walk/walk_demo.h"
#include "support/console.h"
#include "support/files.h"
#include "support/graphics.h"
#include "walk_fixture.h"
#include "zelmora/zelmora.h"

using namespace democheck;
using testsupport::ScreenRect;
using ::testing::ExitedWithCode;

namespace {

const char* const StartupReport =
    "\nZELMORA LIBRARY v\\.132 PROFESSIONAL, 16BIT MODEL\n"
    "START FAR HEAP MEMORY [0-9]+ bytes\\.\\.\\. REQUEST MODE 101h\\.\\.\\.\n"
    "Found Microsoft DOS version 6\\.22\\.\n"
    "CD-ROM \\(MSCDEX driver\\) not found\\.\\.\\.\n"
    "VESA MEMORY WINDOW ATTRIBUTES A:7H B:0H \n"
    "Window B: not found! Set Window A: RD/WR\\.\\.\\.\n"
    "VESA mode 101h set correctly with 64K window frame\n"
    "VESA frame granularity 64K, onboard [0-9]+ memory banks\n"
    "ZELMORA LIBRARY v\\.132: SVGA Graphics system ready\\.\\.\\.\n\n";
const char* const NormalShutdown = "\nZELMORA LIBRARY v\\.132: normal shutdown\\.\\.\\.\nCoded by Kestrow[^\n]*\n";
const char* const HeapReport =
    "\nUSER ERROR: Abnormal Heap size - possibly missing FREE\\(\\)!!!\n"
    "START HEAP: [0-9]+ bytes  QUIT HEAP: [0-9]+ bytes\\.\\.\\.\n"
    "RECOMMEND: Check your SRC and free all allocated memory blocks\\.\n";

// The two messages of the failure paths, in code page 866.
const char* const SpritesNotLoaded =
    "\x8D\xA5\xA2\xAE\xA7\xAC\xAE\xA6\xAD\xAE \xA7\xA0\xA3\xE0\xE3\xA7\xA8\xE2\xEC \xE1\xAF\xE0\xA0\xA9\xE2\xEB";
const char* const FloorNotLoaded =
    "\x8D\xA5\xA2\xAE\xA7\xAC\xAE\xA6\xAD\xAE \xA7\xA0\xA3\xE0\xE3\xA7\xA8\xE2\xEC \xAF\xAE\xAB";

// The error window's place on the screen.
constexpr int WindowX = 40, WindowY = 80, WindowW = 400, WindowH = 90;

// The whole program with its start-up key wait and heap check, given these keys.
[[noreturn]] void RunDemoWithDiagnostics(std::initializer_list<Key> keys) {
  Press(keys);
  DiagnosticMode = 1;
  testsupport::EchoConsoleOnExit();
  WalkDemo();
}

std::string Transcript(const std::string& console, const char* tail) {
  return std::string("<<console>>") + console + tail;
}

// True when the screen shows `format` with `value` at (x, y) in the demo's
// coordinate text colours: printing it again changes no pixel.
bool ShowsText(int16_t x, int16_t y, const char* format, int value) {
  const auto before = ScreenRect(x, y, 80, FontHeight);
  DrawColor = 255;
  BackColor = 15;
  TextOpaque = 1;
  PrintXY(x, y, format, value);
  return ScreenRect(x, y, 80, FontHeight) == before;
}

// True when the error window on the screen holds `message`: showing it again changes nothing.
bool ShowsError(const char* message) {
  const auto before = ScreenRect(WindowX, WindowY, WindowW, WindowH);
  Press({Space});
  ShowError(message, ErrorWait);
  return ScreenRect(WindowX, WindowY, WindowW, WindowH) == before;
}

// True when robot sprite `view` is on the screen at the place of record r.
bool ShowsRobot(const demodata::TableRecord& r, Sprite& view) {
  int opaque = 0;
  for (int row = 0; row < view.height; ++row)
    for (int column = 0; column < view.width; ++column) {
      const uint8_t p = view.pixels[row * view.width + column];
      if (p == 0) continue;
      ++opaque;
      if (testsupport::VideoPixel(r.sx - RobotOffset + column, r.sy - RobotOffset + row) != p) return false;
    }
  return opaque > 0;
}

}  // namespace

TEST_F(WalkDemoTest, StartsAndEndsWithTheReportsExitCodeZeroAndNoHeapLeft) {
  // The start-up key, Esc on the first frame, and the one more key that ends it.
  EXPECT_EXIT(RunDemoWithDiagnostics({Space, Esc, Space}), ExitedWithCode(0),
              Transcript(std::string(StartupReport) + NormalShutdown, "<<mode 3 keys 0>>"));
}

TEST_F(WalkDemoTest, EscEndsTheLoopButTextModeWaitsForOneMoreKey) {
  EXPECT_EXIT(RunDemoWithDiagnostics({Space, Esc}), ExitedWithCode(99), "input script exhausted.*<<mode 101 keys 0>>");
}

TEST_F(WalkDemoTest, ViewCountsOneCellPerFrameTowardTheRobotLessItsLead) {
  ASSERT_TRUE(StartWalkDemo());
  const uint8_t d = static_cast<uint8_t>(RobotDirs[1]);
  const int16_t tx = static_cast<int16_t>(20 - DirLead[d][0]), ty = static_cast<int16_t>(20 - DirLead[d][1]);
  for (int16_t frame = 1; frame <= std::max(tx, ty); ++frame) {
    ASSERT_TRUE(DrawWalkFrame()) << frame;
    EXPECT_EQ(ViewX, std::min(frame, tx));
    EXPECT_EQ(ViewY, std::min(frame, ty));
    EXPECT_TRUE(ShowsText(4, 448, "ZX:%d ", std::min(frame, tx))) << frame;
    EXPECT_TRUE(ShowsText(4, 464, "ZY:%d ", std::min(frame, ty))) << frame;
  }
  EXPECT_FALSE(DrawWalkFrame());
  EXPECT_TRUE(ShowsText(580, 448, "RX:%d ", 20));
  EXPECT_TRUE(ShowsText(580, 464, "RY:%d ", 20));
  EXPECT_FALSE(ShowsText(580, 464, "RY:%d ", 21));
}

TEST_F(WalkDemoTest, GlidingFramesPollWithoutWaitingAndPauseATenthOfASecond) {
  ASSERT_TRUE(StartWalkDemo());
  const uint64_t before = pc::ClockMicros();
  EXPECT_EQ(TakeWalkKey(true), 0);
  EXPECT_GE(pc::ClockMicros() - before, 100000u);
  Press({Left});
  EXPECT_EQ(TakeWalkKey(true), 331);
  Press({Up});
  EXPECT_EQ(TakeWalkKey(false), 328);
}

TEST_F(WalkDemoTest, ThreeRobotsStandOnTheirCellsFacingTheirDirections) {
  StartAndSettle();
  for (int d = 0; d < 10; ++d) EXPECT_TRUE(RobotDirs[d] >= 0 && RobotDirs[d] <= 7) << d;
  struct Place {
    int16_t x, y;
    uint8_t robot;
  };
  for (const Place& p : {Place{20, 20, 1}, Place{28, 16, 2}, Place{12, 26, 3}}) {
    const auto record = std::find_if(table_.begin(), table_.end(), [&](const demodata::TableRecord& r) {
      return r.kind == 0 && ViewX + r.dx == p.x && ViewY + r.dy == p.y;
    });
    ASSERT_NE(record, table_.end()) << "robot " << int(p.robot) << " is not in view";
    EXPECT_EQ(FloorCell(1, p.x, p.y), p.robot);
    EXPECT_TRUE(ShowsRobot(*record, RobotSprites[RobotDirs[p.robot]])) << int(p.robot);
  }
}

// Plane 0 of a robot file in the fixture's folder, mirrored left to right when asked.
demodata::Image RobotFile(const char* name, bool mirrored) {
  const std::vector<uint8_t> bytes = testsupport::ReadFile(name);
  demodata::Image image;
  if (bytes.size() < 4) return image;
  image.width = static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
  image.height = static_cast<uint16_t>(bytes[2] | bytes[3] << 8);
  if (bytes.size() < 4u + image.width * image.height) return image;
  image.pixels.assign(bytes.begin() + 4, bytes.begin() + 4 + image.width * image.height);
  if (mirrored) {
    for (int row = 0; row < image.height; ++row)
      std::reverse(image.pixels.begin() + row * image.width, image.pixels.begin() + (row + 1) * image.width);
  }
  return image;
}

// Robot 2 stands on cell (28, 16). With the player facing 2 and the view at rest on
// (16, 10), five records of every kind look at that cell: only the whole tile gets
// the robot, 50 pixels up and left of it, in the view of the robot's direction.
TEST_F(WalkDemoTest, ARobotStandsOnlyOnAWholeTileUpAndLeftOfItInItsDirectionsView) {
  {
    std::ofstream table("floors3.tbl", std::ios::binary | std::ios::trunc);
    const int16_t words[] = {0, 12, 6, 320, 290, 1, 12, 6, 100, 160, 2, 12, 6, 560, 160,
                             3, 12, 6, 100, 420, 4, 12, 6, 560, 420};
    table.write(reinterpret_cast<const char*>(words), sizeof words);
  }
  ASSERT_TRUE(StartWalkDemo());
  RobotDirs[1] = 2;
  ViewX = 16;
  ViewY = 10;
  ASSERT_EQ(FloorCell(1, 28, 16), 2);
  DrawColor = 0;
  PutPlanePixel(1, 28, 16, FloorMap);
  ASSERT_FALSE(DrawWalkFrame()) << "the view should be at rest";
  const std::vector<uint8_t> floor(pc::VideoMemory(), pc::VideoMemory() + 640 * 480);
  DrawColor = 2;
  PutPlanePixel(1, 28, 16, FloorMap);

  struct View { int8_t direction; const char* file; bool mirrored; };
  const View views[] = {{0, "rob1_0.spr", false}, {1, "rob1_1.spr", false}, {2, "rob1_2.spr", false},
                        {3, "rob1_3.spr", false}, {4, "rob1_2.spr", true},  {5, "rob1_1.spr", true},
                        {6, "rob1_0.spr", true},  {7, "rob1_7.spr", false}};
  std::vector<std::vector<uint8_t>> seen;
  for (const View& v : views) {
    const demodata::Image robot = RobotFile(v.file, v.mirrored);
    ASSERT_FALSE(robot.pixels.empty()) << v.file;
    seen.push_back(robot.pixels);
    RobotDirs[2] = v.direction;
    std::copy(floor.begin(), floor.end(), pc::VideoMemory());  // no frame clears what lies beside its tiles
    ASSERT_FALSE(DrawWalkFrame());
    std::vector<uint8_t> expected = floor;
    for (int row = 0; row < robot.height; ++row)
      for (int column = 0; column < robot.width; ++column) {
        const uint8_t p = robot.pixels[row * robot.width + column];
        if (p != 0) expected[(240 + row) * 640 + 270 + column] = p;
      }
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), pc::VideoMemory()))
        << "direction " << int{v.direction} << ": " << v.file << (v.mirrored ? " mirrored" : "") << " at (270, 240) only";
  }
  // Eight different pictures, so that a view taken from the wrong file shows.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());
}

TEST_F(WalkDemoTest, UpAndDownWalkUnlessABlockingTileOrARobotIsInTheWay) {
  StartAndSettle();
  RobotDirs[1] = 2;
  struct Step {
    Key key;
    int16_t x, y;
  };
  // North to (20, 19); the hedge at (20, 18) stops the next step.
  for (const Step& s : {Step{Up, 20, 19}, Step{Up, 20, 19}}) {
    EXPECT_TRUE(HandleWalkKey(static_cast<uint16_t>(s.key.character ? s.key.character : 256 + s.key.scan)));
    EXPECT_EQ(RobotX, s.x);
    EXPECT_EQ(RobotY, s.y);
  }
  EXPECT_EQ(FloorCell(1, 20, 20), 0);
  EXPECT_EQ(FloorCell(1, 20, 19), 1);
  Settle();
  const demodata::TableRecord* at = PlayerRecord();
  ASSERT_NE(at, nullptr);
  EXPECT_TRUE(ShowsRobot(*at, RobotSprites[2]));

  // Another robot on the old cell blocks the way back.
  DrawColor = 3;
  PutPlanePixel(1, 20, 20, FloorMap);
  HandleWalkKey(336);
  EXPECT_EQ(RobotY, 19);
  DrawColor = 0;
  PutPlanePixel(1, 20, 20, FloorMap);
  HandleWalkKey(336);
  EXPECT_EQ(RobotY, 20);
  EXPECT_EQ(FloorCell(1, 20, 19), 0);
  EXPECT_EQ(FloorCell(1, 20, 20), 1);
}

TEST_F(WalkDemoTest, LeftAndRightTurnRoundAndTheViewGlidesToTheNewTarget) {
  StartAndSettle();
  struct Turn {
    int8_t from;
    uint16_t key;
    int8_t to;
  };
  for (const Turn& t : {Turn{0, 331, 7}, Turn{7, 333, 0}, Turn{3, 331, 2}, Turn{3, 333, 4}}) {
    RobotDirs[1] = t.from;
    Settle();
    EXPECT_TRUE(HandleWalkKey(t.key));
    EXPECT_EQ(RobotDirs[1], t.to);
    EXPECT_TRUE(DrawWalkFrame()) << "the view should move after turning to " << int(t.to);
    Settle();
    EXPECT_EQ(ViewX, 20 - DirLead[t.to][0]);
    EXPECT_EQ(ViewY, 20 - DirLead[t.to][1]);
    EXPECT_TRUE(ShowsRobot(*PlayerRecord(), RobotSprites[t.to]));
  }
  EXPECT_FALSE(HandleWalkKey(27));
  EXPECT_TRUE(HandleWalkKey('x'));
  EXPECT_EQ(RobotX, 20);
}

TEST_F(WalkDemoTest, CellsOffTheMapAreDrawnAsWaterAndBlock) {
  ASSERT_TRUE(StartWalkDemo());
  ASSERT_TRUE(DrawWalkFrame());
  // View (1, 1): the far left tile looks at a cell left of the map.
  const auto record = std::find_if(table_.begin(), table_.end(), [](const demodata::TableRecord& r) {
    return r.kind == 0 && 1 + r.dx < 0;
  });
  ASSERT_NE(record, table_.end());
  EXPECT_EQ(testsupport::VideoPixel(record->sx, record->sy + 11), 214);
  for (auto [x, y] : {std::pair<int16_t, int16_t>{-1, 5}, {5, -1}, {80, 5}, {5, 80}, {-32768, 32767}}) {
    EXPECT_EQ(FloorCell(0, x, y), 3) << x << "," << y;
    EXPECT_EQ(FloorCell(1, x, y), 0) << x << "," << y;
  }
  // On the map every cell is the map's byte, tile 0 (grass) included.
  int grass = 0;
  for (int16_t y = 0; y < FloorMap.height; ++y) {
    for (int16_t x = 0; x < int16_t(FloorMap.width); ++x) {
      const uint32_t at = uint32_t(y) * FloorMap.width + uint32_t(x);
      ASSERT_EQ(FloorCell(0, x, y), FloorMap.pixels[at]) << x << "," << y;
      ASSERT_EQ(FloorCell(1, x, y), FloorMap.pixels[uint32_t{FloorMap.width} * FloorMap.height + at]) << x << "," << y;
      grass += FloorMap.pixels[at] == 0;
    }
  }
  EXPECT_GT(grass, 0);
  RobotX = 0;
  RobotY = 0;
  RobotDirs[1] = 1;
  HandleWalkKey(328);
  EXPECT_EQ(RobotX, 0);
  EXPECT_EQ(RobotY, 0);
}

TEST_F(WalkDemoTest, WithoutTheTableItSaysSoAndDrawsNoFloor) {
  Remove("floors3.tbl");
  Press({Space});
  ASSERT_TRUE(StartWalkDemo());
  EXPECT_EQ(pc::KeysWaiting(), 0);
  EXPECT_EQ(FloorTable, nullptr);
  EXPECT_TRUE(ShowsError("Floor table not found..."));
  const auto floor = ScreenRect(0, 200, 640, 240);
  EXPECT_TRUE(DrawWalkFrame());
  EXPECT_EQ(ScreenRect(0, 200, 640, 240), floor);
  EXPECT_TRUE(ShowsText(4, 448, "ZX:%d ", 1));
}

TEST_F(WalkDemoTest, APartialLastRecordDrawsNothing) {
  {
    std::ofstream table("floors3.tbl", std::ios::binary | std::ios::trunc);
    // One whole tile at (300, 300) on the player's cell, then three words of another.
    const int16_t words[] = {0, 0, 0, 300, 300, 0, 0, 0};
    table.write(reinterpret_cast<const char*>(words), sizeof words);
  }
  ASSERT_TRUE(StartWalkDemo());
  EXPECT_EQ(FloorTableWords, 8);
  ViewX = 20;
  ViewY = 20;
  RobotDirs[1] = 2;
  DrawWalkFrame();
  int drawn = 0;
  for (uint8_t p : ScreenRect(0, 100, 640, 340)) drawn += p != 0;
  // The diamond, and the robot standing on it, and nothing else.
  int robot = 0;
  for (int i = 0; i < RobotSprites[2].width * RobotSprites[2].height; ++i) robot += RobotSprites[2].pixels[i] != 0;
  EXPECT_GT(drawn, 0);
  EXPECT_LE(drawn, demodata::TileSize * demodata::TileSize + robot);
  EXPECT_NE(testsupport::VideoPixel(300, 300), 0);
}

// The record that ends the file is drawn like any other.
TEST_F(WalkDemoTest, TheRecordThatEndsTheTableIsDrawn) {
  {
    std::ofstream table("floors3.tbl", std::ios::binary | std::ios::trunc);
    // Two plain diamonds of colour 214, the second one the file's last ten bytes.
    const int16_t words[] = {3, 0, 0, 100, 300, 3, 0, 0, 500, 300};
    table.write(reinterpret_cast<const char*>(words), sizeof words);
  }
  ASSERT_TRUE(StartWalkDemo());
  ASSERT_EQ(FloorTableWords, 10);
  DrawWalkFrame();
  EXPECT_EQ(testsupport::VideoPixel(100, 300), 214);
  EXPECT_EQ(testsupport::VideoPixel(500, 300), 214);
}

TEST_F(WalkDemoTest, MissingFilesShowTheirWindowsAndEndInTextMode) {
  struct Case {
    const char* file;
    std::initializer_list<Key> keys;
  };
  // The start-up key, the load's own window, then the demo's; nothing of the loads
  // is released, so the heap check at shutdown reports and waits for a key. Without
  // the tiles, clearing their plane 3 shows "Not enough planes..." in between.
  for (const Case& c : {Case{"rob1_3.spr", {Space, Space, Space, Space}},
                        Case{"floors.spr", {Space, Space, Space, Space, Space}},
                        Case{"floors.map", {Space, Space, Space, Space}}}) {
    SetUp();
    Remove(c.file);
    EXPECT_EXIT(RunDemoWithDiagnostics(c.keys), ExitedWithCode(0),
                Transcript(std::string(StartupReport) + HeapReport, "<<mode 3 keys 0>>"))
        << c.file;
    TearDown();
  }
}

TEST_F(WalkDemoTest, TheFailureWindowsNameWhatCouldNotBeLoaded) {
  struct Case {
    const char* file;
    const char* message;
  };
  for (const Case& c : {Case{"rob1_7.spr", SpritesNotLoaded}, Case{"floors.map", FloorNotLoaded}}) {
    SetUp();
    Remove(c.file);
    EXPECT_EXIT(
        {
          Press({Space, Space});
          const bool started = StartWalkDemo();
          const bool shown = ShowsError(c.message);
          std::fprintf(stderr, "started %d shown %d keys %d\n", started, shown, pc::KeysWaiting());
          platform::Exit(0);
        },
        ExitedWithCode(0), "started 0 shown 1 keys 0")
        << c.file;
    TearDown();
  }
}

TEST_F(WalkDemoTest, ATableOf32KBOrMoreIsReadOnlyUpToItsLastWordBelow32KB) {
  {
    // 4,000 copies of one record: 40,000 bytes.
    std::ofstream table("floors3.tbl", std::ios::binary | std::ios::trunc);
    const int16_t record[] = {0, 0, 0, 300, 300};
    for (int i = 0; i < 4000; ++i) table.write(reinterpret_cast<const char*>(record), sizeof record);
  }
  ASSERT_TRUE(StartWalkDemo());
  EXPECT_EQ(FloorTableWords, 16383);
  DrawWalkFrame();
  EXPECT_NE(testsupport::VideoPixel(300, 300), 0);
}
