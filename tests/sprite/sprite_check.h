// Helpers of the sprite tests: their background fixture, records with given
// pixels, counting bytes, the message that an error window shows, and .spr files.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/error_window.h"
#include "zelmora/sprite/sprite.h"

namespace spritecheck {

// Graphics on the default card over a screen of colour 200, the background the
// sprite tests draw on.
class OnBackground : public ::testing::Test {
 protected:
  void SetUp() override;
};

// A record of `planes` planes of w x h holding `pixels` (zero-padded to the block),
// its block taken from the far heap like the library's own.
Sprite MakeSprite(uint16_t w, uint8_t h, uint8_t planes, const std::vector<uint8_t>& pixels = {});

// n bytes first, first + step, first + 2 * step, ... (wrapping at 256).
std::vector<uint8_t> Counting(std::size_t n, uint8_t first = 1, uint8_t step = 1);

// The error window's text and the death-test report, shared by every test folder.
using testsupport::ErrorMessageOnScreen;
using testsupport::ReportAndCloseErrorWindow;

// The bytes of a .spr file: width, height (16-bit little-endian), then `body`.
std::vector<uint8_t> SpriteFileBytes(uint16_t w, uint16_t h, const std::vector<uint8_t>& body);

}  // namespace spritecheck
