// Code page 866 to UTF-8: Cyrillic letters, box drawing and a few signs.
#include "zelmora/platform/headless/code_page.h"

#include <cstdint>

namespace pc::headless {
namespace {

// Code points of bytes 0xB0-0xDF (the box drawing block) and 0xF0-0xFF.
constexpr uint16_t kBoxes[48] = {
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580};
constexpr uint16_t kLast[16] = {0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,
                                0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0};

// Expects a byte of 0x80 or more; Cp866ToUtf8 copies the lower ones itself.
uint16_t CodePoint(uint8_t byte) {
  // Bytes 0x80-0xAF map to consecutive code points: 0xA0 gives 0x0410 + 0x20 = 0x0430.
  if (byte < 0xB0) return static_cast<uint16_t>(0x0410 + (byte - 0x80));  // А-Я, а-п
  if (byte < 0xE0) return kBoxes[byte - 0xB0];
  // Continues the letters where the box drawing block interrupts them: 0xAF gave 0x043F, and 0xE0
  // gives 0x0440.
  if (byte < 0xF0) return static_cast<uint16_t>(0x0440 + (byte - 0xE0));  // р-я
  return kLast[byte - 0xF0];
}

}  // namespace

std::string Cp866ToUtf8(std::string_view text) {
  std::string utf8;
  for (const char c : text) {
    const auto byte = static_cast<uint8_t>(c);
    if (byte < 0x80) {
      utf8 += c;
      continue;
    }
    const uint16_t point = CodePoint(byte);
    // Two UTF-8 bytes hold 11 bits, which is enough below 0x800: 0x0410 becomes 0xD0 0x90. The box
    // drawing characters need three: 0x2500 becomes 0xE2 0x94 0x80.
    if (point < 0x800) {
      utf8 += static_cast<char>(0xC0 | point >> 6);
    } else {
      utf8 += static_cast<char>(0xE0 | point >> 12);
      utf8 += static_cast<char>(0x80 | (point >> 6 & 0x3F));
    }
    // The last byte carries the low six bits in both forms.
    utf8 += static_cast<char>(0x80 | (point & 0x3F));
  }
  return utf8;
}

}  // namespace pc::headless
