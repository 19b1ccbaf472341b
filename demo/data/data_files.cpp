// The demo's files: sprite files (16-bit width, 16-bit height, the planes) and
// the layout table (five 16-bit words per record), all little-endian.
#include <cstdio>

#include "demo/data/demo_data.h"
#include "zelmora/core/safe_file.h"

namespace demodata {
namespace {

// Going through uint16_t makes the shift fill with zeros, so a negative offset keeps its two's
// complement bytes: -17 is 0xFFEF and goes out as EF, FF.
void PutWord(std::vector<uint8_t>& out, int16_t word) {
  out.push_back(uint8_t(uint16_t(word) & 0xFF));
  out.push_back(uint8_t(uint16_t(word) >> 8));
}

// Through the library's safe writer: a failed write leaves the old file as it was.
bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  return zelmora::WriteFileSafely(path.c_str(), [&bytes](std::FILE* file) {
    std::fwrite(bytes.data(), 1, bytes.size(), file);
  });
}

}  // namespace

bool WriteSpriteFile(const std::string& path, const Image& image) {
  std::vector<uint8_t> bytes;
  PutWord(bytes, int16_t(image.width));
  PutWord(bytes, int16_t(image.height));
  bytes.insert(bytes.end(), image.pixels.begin(), image.pixels.end());
  return WriteBytes(path, bytes);
}

bool WriteTableFile(const std::string& path, const std::vector<TableRecord>& table) {
  std::vector<uint8_t> bytes;
  for (const TableRecord& r : table) {
    // DrawWalkFrame reads these words by index 0 to 4, so their order must not change.
    for (int16_t word : {r.kind, r.dx, r.dy, r.sx, r.sy}) PutWord(bytes, word);
  }
  return WriteBytes(path, bytes);
}

bool WriteDemoData(const std::string& folder) {
  // An empty folder must not become "/", which would name the root.
  const std::string at = folder.empty() ? std::string() : folder + "/";
  bool ok = WriteSpriteFile(at + "floors.spr", MakeFloorTiles());
  // The call stands before ok, so one failure does not skip the later files.
  ok = WriteSpriteFile(at + "floors.map", MakeFloorMap()) && ok;
  ok = WriteTableFile(at + "floors3.tbl", MakeFloorTable()) && ok;
  // Views 4, 5 and 6 have no file: the demo mirrors 2, 1 and 0.
  for (uint8_t direction : {0, 1, 2, 3, 7}) {
    const std::string name = at + "rob1_" + char('0' + direction) + ".spr";
    ok = WriteSpriteFile(name, MakeRobotView(direction)) && ok;
  }
  return ok;
}

}  // namespace demodata
