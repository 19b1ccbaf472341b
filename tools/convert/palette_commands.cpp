// pal2gpl, gpl2pal and pal2png: palette files to and from GIMP palettes, and a
// palette as a PNG swatch.
#include <cstdio>
#include <filesystem>

#include "tools/convert/convert.h"
#include "tools/convert/png_file.h"

namespace convert {
namespace {

// Moves 256-entry palettes between three forms: 6-bit palette files, GIMP text palettes and a PNG
// picture of the colours. Each command loads a whole Palette first, from a file or the library's
// default, builds its output in memory and passes it to WriteOutput. Components are widened to 8
// bits on the way to GIMP or PNG and narrowed to 6 bits by ParseGpl on the way back.
constexpr uint32_t kSwatchCell = 16;  // pixels a side of one entry's square

// [PALETTE] OUT: the palette file named first, else the default palette.
Palette InputPalette(const Arguments& arguments) {
  // With a single file that file is the output, which is why the commands using this write to
  // files.back().
  return arguments.files.size() == 2 ? ReadPaletteFile(arguments.files[0]) : DefaultPalette();
}

void RunPal2Gpl(const Arguments& arguments) {
  const Palette palette = InputPalette(arguments);
  // For dir/robot.pal the default name is robot; --name overrides it.
  const std::string name =
      arguments.Option("name", arguments.files.size() == 2 ? std::filesystem::path(arguments.files[0]).stem().string()
                                                           : "ZELMORA default");
  std::string text = "GIMP Palette\nName: " + name + "\nColumns: 16\n#\n";
  for (int i = 0; i < 256; ++i) {
    char line[40];
    // The longest line, for entry 255 with three-digit components, is 22 characters, well inside
    // the buffer.
    std::snprintf(line, sizeof line, "%3d %3d %3d\tIndex %d\n", Component8(palette[i * 3]),
                  Component8(palette[i * 3 + 1]), Component8(palette[i * 3 + 2]), i);
    text += line;
  }
  WriteOutput(arguments.files.back(), Bytes(text.begin(), text.end()), arguments);
}

// ParseGpl returns components already cut to 6 bits, so the palette's bytes are the file's bytes.
void RunGpl2Pal(const Arguments& arguments) {
  const std::string& in = arguments.files[0];
  const Palette palette = ParseGpl(ReadInput(in), in);
  WriteOutput(arguments.files[1], Bytes(palette.begin(), palette.end()), arguments);
}

void RunPal2Png(const Arguments& arguments) {
  const Palette palette = InputPalette(arguments);
  constexpr uint32_t side = 16 * kSwatchCell;
  Bytes indices(side * side);
  for (uint32_t y = 0; y < side; ++y) {
    // Integer division finds the square: x 35, y 18 is column 2 of row 1, so the pixel gets index
    // 18.
    for (uint32_t x = 0; x < side; ++x) indices[y * side + x] = static_cast<uint8_t>(y / kSwatchCell * 16 + x / kSwatchCell);
  }
  // Passing false keeps entry 0 opaque, so its colour shows in the swatch.
  WriteOutput(arguments.files.back(), EncodeIndexedPng(side, side, indices, PngColours(palette, false)), arguments);
}

}  // namespace

// The counts 1 and 2 make the input optional; InputPalette depends on Parse enforcing them.
const Command Pal2Gpl{
    "pal2gpl", "a palette file (or the default palette) to a GIMP palette",
    "usage: zelmora-convert pal2gpl [--name NAME] [--force] [IN.pal] OUT.gpl\n"
    "\n"
    "Writes the palette file IN.pal, or without it the library's default palette, as\n"
    "a GIMP palette of 256 colours (components 0..63 widened to 0..255) named NAME\n"
    "(the input's name by default), so art can be painted in exactly these colours.\n",
    {"name"}, {}, 1, 2, RunPal2Gpl};

const Command Gpl2Pal{
    "gpl2pal", "a GIMP palette to a palette file",
    "usage: zelmora-convert gpl2pal [--force] IN.gpl OUT.pal\n"
    "\n"
    "Turns a GIMP palette of up to 256 colours into a palette file (768 bytes, 6-bit\n"
    "components: each 8-bit value shifted right by 2). Entries it does not give are\n"
    "black.\n",
    {}, {}, 2, 2, RunGpl2Pal};

const Command Pal2Png{
    "pal2png", "a palette file (or the default palette) to a PNG swatch",
    "usage: zelmora-convert pal2png [--force] [IN.pal] OUT.png\n"
    "\n"
    "Draws the palette file IN.pal, or without it the library's default palette, as\n"
    "a 256x256 PNG: 16 rows of 16 squares, entry 0 top left, entry 16 * row + column.\n",
    {}, {}, 1, 2, RunPal2Png};

}  // namespace convert
