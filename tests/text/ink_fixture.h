// The start of the text drawing tests: graphics on the default card, text in kInk.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>

#include "support/graphics.h"
#include "zelmora/zelmora.h"

namespace textcheck {

constexpr uint8_t kInk = 9;

class InkOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartGraphics(0x101);
    DrawColor = kInk;
  }
};

}  // namespace textcheck
