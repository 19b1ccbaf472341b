// Golden pictures: a rectangle of the card's memory against a PNG kept in the
// tree (one grey level per palette index, so the comparison is byte-exact).
#pragma once
#include <gtest/gtest.h>

#include <string>

namespace testsupport {

// Compares the bytes of the screen rectangle (x, y, w, h) with `golden`, a path
// relative to the source tree. On a difference writes NAME.actual.png (the
// rectangle through the DAC) and NAME.diff.png (the same, dimmed, with the
// differing pixels in red) into the working folder and names them in the
// failure. With ZELMORA_UPDATE_GOLDEN=1 in the environment, writes the golden
// picture from the screen instead.
::testing::AssertionResult MatchesGoldenPicture(const std::string& golden, int x, int y, int w, int h);

}  // namespace testsupport
