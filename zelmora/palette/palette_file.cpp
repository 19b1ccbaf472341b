// Palette files: the 768 bytes of LibraryPalette, no header.
#include <cstdio>

#include "zelmora/core/safe_file.h"
#include "zelmora/palette/palette.h"
#include "zelmora/text/message.h"

int16_t SavePalette(const char* path) {
  if (!zelmora::WriteFileSafely(path, [](std::FILE* file) { std::fwrite(LibraryPalette, 1, PaletteBytes, file); })) {
    ShowError("Palette file not saved...", ErrorWait);
    return -1;
  }
  return 0;
}

int16_t LoadPalette(const char* path) {
  std::FILE* file = zelmora::OpenForReading(path);
  if (!file) {
    ShowError("Palette file not found...", ErrorWait);
    return -1;
  }
  // A short file leaves the entries it does not reach as they were.
  std::fread(LibraryPalette, 1, PaletteBytes, file);
  std::fclose(file);
  return 0;
}
