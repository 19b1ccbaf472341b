/*
 * Compares a screen rectangle with a stored grey PNG whose grey values are the palette indices
 * themselves. The comparison works on raw indices; the palette comes in when a mismatch is written
 * out as colour pictures for a person to look at. An environment variable turns the comparison
 * into a rewrite of the stored picture.
 */
#include "support/golden.h"

#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "support/graphics.h"
#include "zelmora/platform/pc.h"

namespace testsupport {
namespace {

// Row stride 0 means packed rows, so bytes must hold w * h values, or three times as many for RGB.
bool WritePng(const std::string& path, int w, int h, bool rgb, const std::vector<uint8_t>& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(w);
  image.height = static_cast<png_uint_32>(h);
  image.format = rgb ? PNG_FORMAT_RGB : PNG_FORMAT_GRAY;
  return png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr) != 0;
}

bool ReadGreyPng(const std::string& path, int& w, int& h, std::vector<uint8_t>& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // The format is chosen after the header is read and before PNG_IMAGE_SIZE, which depends on it:
  // grey makes that one byte per pixel.
  image.format = PNG_FORMAT_GRAY;
  w = static_cast<int>(image.width);
  h = static_cast<int>(image.height);
  bytes.resize(PNG_IMAGE_SIZE(image));
  return png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr) != 0;
}

// The bytes as the DAC shows them, each 6-bit component widened to 8 bits;
// `differs` (when given) marks the pixels drawn dimmed-out red.
std::vector<uint8_t> ThroughDac(const std::vector<uint8_t>& bytes, const std::vector<bool>* differs) {
  const uint8_t* dac = pc::Dac();
  std::vector<uint8_t> rgb;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    for (int c = 0; c < 3; ++c) {
      // Maps 0..63 onto 0..255, rounding down: 63 gives 255 and 32 gives 129.
      const int level = dac[bytes[i] * 3 + c] * 255 / 63;
      if (differs == nullptr) {
        rgb.push_back(static_cast<uint8_t>(level));
      } else if ((*differs)[i]) {
        rgb.push_back(c == 0 ? 255 : 0);
      } else {
        rgb.push_back(static_cast<uint8_t>(level / 4));
      }
    }
  }
  return rgb;
}

}  // namespace

::testing::AssertionResult MatchesGoldenPicture(const std::string& golden, int x, int y, int w, int h) {
  const std::string path = std::string(ZELMORA_SOURCE_DIR) + "/" + golden;
  const std::vector<uint8_t> actual = ScreenRect(x, y, w, h);
  // Checked before the golden picture is read, so one that does not exist yet can be created; any
  // value but 1 still compares.
  if (const char* update = std::getenv("ZELMORA_UPDATE_GOLDEN"); update != nullptr && std::string(update) == "1") {
    if (!WritePng(path, w, h, false, actual)) return ::testing::AssertionFailure() << "could not write " << path;
    return ::testing::AssertionSuccess();
  }
  int gw = 0, gh = 0;
  std::vector<uint8_t> expected;
  if (!ReadGreyPng(path, gw, gh, expected)) return ::testing::AssertionFailure() << "no golden picture " << path;
  // Equal sizes are needed before the loop below, which indexes expected by positions in actual.
  if (gw != w || gh != h) {
    return ::testing::AssertionFailure() << path << " is " << gw << "x" << gh << ", the rectangle " << w << "x" << h;
  }
  std::vector<bool> differs(actual.size());
  int count = 0;
  // The assignment stores the pixel's flag and also yields it, adding 0 or 1 to the count.
  for (std::size_t i = 0; i < actual.size(); ++i) count += (differs[i] = actual[i] != expected[i]);
  if (count == 0) return ::testing::AssertionSuccess();
  const std::string name = std::filesystem::path(golden).stem().string();
  WritePng(name + ".actual.png", w, h, true, ThroughDac(actual, nullptr));
  WritePng(name + ".diff.png", w, h, true, ThroughDac(actual, &differs));
  return ::testing::AssertionFailure() << count << " pixels differ from " << path << "; see "
                                       << std::filesystem::absolute(name + ".diff.png").string() << " and "
                                       << name << ".actual.png";
}

}  // namespace testsupport
