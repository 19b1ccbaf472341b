// Internals of the library's files (sprites, bitmaps, PIX, PCX): the little-endian
// words of their headers and their lengths, read and written through stdio files.
#pragma once
#include <cstdint>
#include <cstdio>

namespace zelmora::core {

// The next word of the file; missing bytes read as 0.
inline uint16_t ReadWord(std::FILE* file) {
  uint8_t bytes[2] = {0, 0};
  (void)std::fread(bytes, 1, 2, file);
  return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

inline void WriteWord(std::FILE* file, uint16_t value) {
  const uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
  std::fwrite(bytes, 1, 2, file);
}

// The file's length in bytes; the read position goes back to the start.
inline uint32_t FileLength(std::FILE* file) {
  std::fseek(file, 0, SEEK_END);
  const long length = std::ftell(file);
  std::fseek(file, 0, SEEK_SET);
  return length > 0 ? static_cast<uint32_t>(length) : 0;
}

}  // namespace zelmora::core
