// Test fixture for the walk demo: a fresh folder holding the generated data
// files as the current directory, and helpers that drive the demo's frames.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "demo/data/demo_data.h"

namespace democheck {

// Keys as the BIOS delivers them.
struct Key {
  uint8_t character, scan;
};
constexpr Key Up{0, 72}, Down{0, 80}, Left{0, 75}, Right{0, 77}, Esc{27, 1}, Space{32, 57};

void Press(std::initializer_list<Key> keys);  // into the keyboard buffer, in order

class WalkDemoTest : public ::testing::Test {
 protected:
  void SetUp() override;     // folder with the eight files, made current; no start-up key wait
  void TearDown() override;  // back to where the test started, folder removed
  void Remove(const std::string& name);  // one of the data files gone

  // Starts the demo (which must succeed) and draws frames until the view rests.
  void StartAndSettle();
  // Frames until the view rests (at most `limit`); returns how many moved it.
  int Settle(int limit = 64);

  // The layout record whose cell holds the player now, or null.
  const demodata::TableRecord* PlayerRecord() const;

  std::vector<demodata::TableRecord> table_ = demodata::MakeFloorTable();

 private:
  std::string folder_, home_;
};

}  // namespace democheck
