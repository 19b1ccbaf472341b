// Palette files (768 bytes of 6-bit components), GIMP palettes, and the palette a subcommand uses.
#include <algorithm>
#include <cstring>
#include <sstream>

#include "tools/convert/convert.h"
#include "zelmora/palette/palette.h"

namespace convert {

// Loads palettes and brings them to one form, 256 entries of three components from 0 to 63.
// Palette files are checked and copied as they are, GIMP text is parsed line by line and narrowed,
// and the default comes from the library's LibraryPalette. ChosenPalette picks between a file and
// that default for commands with a --palette option, and Component8 goes the other way, back to 8
// bits. Bad input throws a Failure that names the file.
Palette ReadPaletteFile(const std::string& path) {
  const Bytes bytes = ReadInput(path);
  static const std::string gimp = "GIMP Palette";
  if (bytes.size() >= gimp.size() && std::equal(gimp.begin(), gimp.end(), bytes.begin())) {
    throw Failure(path + ": a GIMP palette, not a palette file; zelmora-convert gpl2pal " + path +
                  " OUT.pal turns it into one");
  }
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

// A GIMP palette: "GIMP Palette", then Name:, Columns: and # lines, then one
// "R G B [name]" line per colour, 8 bits each. Components go to 6 bits as the
// library's PCX reader takes them (shifted right by 2); entries not given are black.
Palette ParseGpl(const Bytes& file, const std::string& path) {
  std::istringstream in(std::string(file.begin(), file.end()));
  std::string line;
  int number = 0;
  bool header = false;
  Palette palette{};
  int colours = 0;
  while (std::getline(in, line)) {
    ++number;
    // Files with CRLF line ends leave a carriage return here, which would make the header
    // comparison fail.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string where = path + " line " + std::to_string(number) + ": ";
    if (!header) {
      if (line != "GIMP Palette") throw Failure(path + ": not a GIMP palette (its first line is not \"GIMP Palette\")");
      header = true;
      continue;
    }
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#' || line.rfind("Name:", 0) == 0 || line.rfind("Columns:", 0) == 0) {
      continue;
    }
    // Only the three leading numbers are read; a colour name after them is ignored.
    std::istringstream fields(line);
    int rgb[3];
    if (!(fields >> rgb[0] >> rgb[1] >> rgb[2])) throw Failure(where + "not three numbers red green blue: \"" + line + "\"");
    for (int value : rgb) {
      if (value < 0 || value > 255) throw Failure(where + "the component " + std::to_string(value) + " is not 0 to 255");
    }
    // Checked before the store: the last colour allowed, number 255, fills bytes 765 to 767, the
    // end of the palette.
    if (colours == 256) throw Failure(where + "more than 256 colours; a palette file holds 256");
    // 255 becomes 63 and 130 becomes 32.
    for (int c = 0; c < 3; ++c) palette[colours * 3 + c] = static_cast<uint8_t>(rgb[c] >> 2);
    ++colours;
  }
  // Reached only when the file had no line at all, since a wrong first line has already thrown.
  if (!header) throw Failure(path + ": empty, not a GIMP palette");
  return palette;
}

Palette ChosenPalette(const Arguments& arguments) {
  return arguments.Has("palette") ? ReadPaletteFile(arguments.Option("palette")) : DefaultPalette();
}

Palette DefaultPalette() {
  // LibraryPalette is copied once, at the first call, and later calls return that copy. The first
  // call must therefore come before anything in the program replaces LibraryPalette, as ColourMap
  // and the PCX commands do.
  static const Palette atStart = [] {
    Palette palette;
    std::memcpy(palette.data(), LibraryPalette, PaletteBytes);
    return palette;
  }();
  return atStart;
}

// Repeats the top two bits at the bottom, so the range is filled: 63 gives 255, 32 gives 130, 0
// stays 0. Shifting the result right by 2 gives the 6-bit value back.
uint8_t Component8(uint8_t six) { return static_cast<uint8_t>(six << 2 | six >> 4); }

}  // namespace convert
