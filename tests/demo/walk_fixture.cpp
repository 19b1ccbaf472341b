/*
 * Each test runs in its own temporary folder, named after the process and the test so that
 * parallel runs do not collide. SetUp must make it current before the demo starts, and TearDown
 * leaves it before deleting it.
 */
#include "walk_fixture.h"

#include <unistd.h>

#include <filesystem>

#include "demo/walk/walk_demo.h"
#include "zelmora/platform/pc.h"
#include "zelmora/zelmora.h"

namespace democheck {

void Press(std::initializer_list<Key> keys) {
  for (const Key& k : keys) ASSERT_TRUE(pc::PushKey(k.character, k.scan));
}

void WalkDemoTest::SetUp() {
  // Set only once: a test that calls SetUp again for its next case is already inside the folder,
  // and TearDown must still return to the real starting directory.
  if (home_.empty()) home_ = std::filesystem::current_path().string();
  folder_ = ::testing::TempDir() + "zelmora_walk_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_);
  ASSERT_TRUE(demodata::WriteDemoData(folder_));
  std::filesystem::current_path(folder_);
  DiagnosticMode = 0;
}

void WalkDemoTest::TearDown() {
  std::filesystem::current_path(home_);
  std::filesystem::remove_all(folder_);
}

void WalkDemoTest::Remove(const std::string& name) { std::filesystem::remove(folder_ + "/" + name); }

void WalkDemoTest::StartAndSettle() {
  ASSERT_TRUE(StartWalkDemo());
  Settle();
}

int WalkDemoTest::Settle(int limit) {
  int moved = 0;
  while (moved < limit && DrawWalkFrame()) ++moved;
  return moved;
}

const demodata::TableRecord* WalkDemoTest::PlayerRecord() const {
  for (const demodata::TableRecord& r : table_) {
    // A record holds an offset from the view: with ViewX 18, dx 2 means cell 20.
    if (r.kind == 0 && ViewX + r.dx == RobotX && ViewY + r.dy == RobotY) return &r;
  }
  return nullptr;
}

}  // namespace democheck
