// Grey levels of a palette by the eye's weights 4 : 2 : 1.
#include "zelmora/palette/palette.h"

void GrayPalette(uint8_t* palette) {
  for (uint16_t e = 0; e < PaletteBytes; e += 3) {
    const uint8_t v = static_cast<uint8_t>((4 * palette[e] + 2 * palette[e + 1] + palette[e + 2]) / 7);
    palette[e] = palette[e + 1] = palette[e + 2] = v;
  }
}
