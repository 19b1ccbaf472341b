// Palette files (768 bytes of 6-bit components) and the palette a subcommand uses.
#include <algorithm>
#include <cstring>

#include "tools/convert/convert.h"
#include "zelmora/palette/palette.h"

namespace convert {

// Supplies palettes in the 6-bit form: a file is accepted only with exactly 768 bytes, each at
// most 63, and the default comes from the library's own table.
Palette ReadPaletteFile(const std::string& path) {
  const Bytes bytes = ReadInput(path);
  if (bytes.size() != PaletteBytes) {
    throw Failure(path + ": " + std::to_string(bytes.size()) + " bytes; a palette file holds 768 (256 x red, green, blue)");
  }
  const auto high = std::find_if(bytes.begin(), bytes.end(), [](uint8_t v) { return v > 63; });
  if (high != bytes.end()) {
    const std::size_t at = static_cast<std::size_t>(high - bytes.begin());
    throw Failure(path + ": entry " + std::to_string(at / 3) + " has the component " + std::to_string(*high) +
                  "; palette components are 0 to 63 (an 8-bit palette is not a palette file)");
  }
  Palette palette;
  std::copy(bytes.begin(), bytes.end(), palette.begin());
  return palette;
}

Palette ChosenPalette(const Arguments& arguments) {
  return arguments.Has("palette") ? ReadPaletteFile(arguments.Option("palette")) : DefaultPalette();
}

Palette DefaultPalette() {
  // Copied once, on the first call, because LibraryPalette is overwritten elsewhere, as by
  // ColourMap; the first call must come before such a change.
  static const Palette atStart = [] {
    Palette palette;
    std::memcpy(palette.data(), LibraryPalette, PaletteBytes);
    return palette;
  }();
  return atStart;
}

// Repeating the top two bits at the bottom reaches the full range: 63 gives 252 | 3 = 255, 32
// gives 130.
uint8_t Component8(uint8_t six) { return static_cast<uint8_t>(six << 2 | six >> 4); }

}  // namespace convert
