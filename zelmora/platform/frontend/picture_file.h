// PNG pictures of the screen: the 8-bit screen with the DAC's 256 colours as
// its palette, or 24-bit pixels as a window shows them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pc::frontend {

struct RgbPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // 3 bytes a pixel, row after row
};

// width x height index bytes with `dac` (256 entries of 6-bit r, g, b, widened
// as the window widens them) as a paletted PNG; false, and no file left, when
// it cannot be written (or the build has no libpng).
bool WritePalettedPng(const std::string& path, const uint8_t* pixels, int width, int height, const uint8_t* dac);
// width x height pixels of 3 bytes r, g, b.
bool WriteRgbPng(const std::string& path, const uint8_t* rgb, int width, int height);

}  // namespace pc::frontend
