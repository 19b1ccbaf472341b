// Font files: two size bytes, then the 4,096 glyph bytes, read over the current font.
#include <cstdio>

#include "zelmora/core/graphstate.h"
#include "zelmora/core/safe_file.h"
#include "zelmora/text/font.h"
#include "zelmora/text/message.h"

uint8_t FontLoads = 0;

int16_t LoadFont(const char* path) {
  FontLoads = static_cast<uint8_t>(FontLoads + 1);
  std::FILE* file = zelmora::OpenForReading(path);
  if (!file) {
    ShowError("Font file Not found...", ErrorWait);
    return -1;
  }
  // A short file leaves what it cannot supply as it was.
  if (std::fread(&FontWidth, 1, 1, file) == 1 && std::fread(&FontHeight, 1, 1, file) == 1)
    std::fread(FontData, 1, FontDataBytes, file);
  std::fclose(file);
  return FontLoads;
}
