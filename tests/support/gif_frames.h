// Test helper: an animated GIF decoded as a viewer shows it, frame by frame.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct GifFrame {
  int delay = 0;             // hundredths of a second
  std::vector<uint8_t> rgb;  // the whole screen after this frame, 3 bytes a pixel
};

struct GifMovie {
  int width = 0, height = 0;
  std::vector<GifFrame> frames;
  bool loops = false;  // it carries the looping extension
};

bool CanReadGif();  // false when the tests were built without giflib
// The file's frames composed over each other; nullopt when it cannot be read.
std::optional<GifMovie> ReadGif(const std::string& path);

}  // namespace testsupport
