// Palette files: the 768 bytes of LibraryPalette, no header.
#include <cstdio>

#include "zelmora/palette/palette.h"
#include "zelmora/text/message.h"

namespace zelmora::palette {
namespace {

// Opens `path` in `mode` and hands the file to `transfer`; -1 after the report
// `failure` when it cannot be opened.
template <typename Transfer>
int16_t WithPaletteFile(const char* path, const char* mode, const char* failure, Transfer transfer) {
  std::FILE* file = path ? std::fopen(path, mode) : nullptr;
  if (!file) {
    ShowError(failure, ErrorWait);
    return -1;
  }
  transfer(file);
  std::fclose(file);
  return 0;
}

}  // namespace
}  // namespace zelmora::palette

int16_t SavePalette(const char* path) {
  return zelmora::palette::WithPaletteFile(path, "wb", "Palette file not saved...",
                                           [](std::FILE* file) { std::fwrite(LibraryPalette, 1, PaletteBytes, file); });
}

int16_t LoadPalette(const char* path) {
  // A short file leaves the entries it does not reach as they were.
  return zelmora::palette::WithPaletteFile(path, "rb", "Palette file not found...",
                                           [](std::FILE* file) { std::fread(LibraryPalette, 1, PaletteBytes, file); });
}
