// The photographic PCX pictures the picture benchmarks and the peer's share: a
// plasma at 320 x 200 and 640 x 480 reduced to 256 colours, saved by ImageMagick
// and by netpbm, made when the benchmarks are built (none where those tools are not).
#pragma once
#include <cstdio>
#include <string>
#include <vector>

namespace photobench {

struct Photo {
  const char* name;  // as the benchmark's argument: maker_WxH
  int w, h;
};

inline constexpr Photo kPhotos[] = {
    {"magick_320x200", 320, 200}, {"magick_640x480", 640, 480}, {"netpbm_320x200", 320, 200}, {"netpbm_640x480", 640, 480}};

inline std::string PathOf(const Photo& p) { return std::string(ZELMORA_PHOTO_DIR) + "/" + p.name + ".pcx"; }

// The whole file, empty when it was not made.
inline std::vector<unsigned char> Bytes(const Photo& p) {
  std::vector<unsigned char> bytes;
  if (std::FILE* in = std::fopen(PathOf(p).c_str(), "rb")) {
    unsigned char block[65536];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, in)) > 0;) bytes.insert(bytes.end(), block, block + n);
    std::fclose(in);
  }
  return bytes;
}

}  // namespace photobench
