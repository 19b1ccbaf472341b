// The walk demo's layout table (floors3.tbl): the demo starts with the input as its
// table, draws a frame, walks, draws again and ends, among its own data files.
#include <filesystem>

#include "demo/data/demo_data.h"
#include "demo/walk/walk_demo.h"
#include "fuzz/harness.h"
#include "zelmora/zelmora.h"

namespace {

constexpr uint16_t kKeyUp = 328, kKeyRight = 333;

// The demo's data in the work folder, and the demo's globals as they are before it starts.
const fuzz::Snapshot& DemoAtLoad() {
  static const fuzz::Snapshot demo = [] {
    if (!demodata::WriteDemoData(fuzz::WorkFolder())) std::abort();
    fuzz::Snapshot globals;
    globals.Keep(FloorTiles, FloorMap, FanBand, RobotSprites, FloorTable, FloorTableWords, RobotX, RobotY, ViewX, ViewY,
                 RobotDirs);
    return globals;
  }();
  return demo;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const fuzz::Snapshot& demo = DemoAtLoad();
  fuzz::WriteInput(data, size, "floors3.tbl");
  fuzz::FreshMachine();
  demo.Restore();
  // The demo reads its files from the current folder; the fuzzer's own paths may be relative.
  const std::filesystem::path caller = std::filesystem::current_path();
  std::filesystem::current_path(fuzz::WorkFolder());
  fuzz::Guarded([] {
    if (StartWalkDemo()) {
      HandleWalkKey(TakeWalkKey(DrawWalkFrame()));
      HandleWalkKey(kKeyUp);
      HandleWalkKey(kKeyRight);
      DrawWalkFrame();
      EndWalkDemo();
    }
    SetVideoMode(3);
  });
  // After an exit in the middle, what the demo still holds goes back before the next machine.
  for (Sprite* s : {&FanBand, &FloorMap, &FloorTiles}) FreeSprite(*s);
  for (Sprite& robot : RobotSprites) FreeSprite(robot);
  platform::FarFree(FloorTable);
  std::filesystem::current_path(caller);
  return 0;
}
