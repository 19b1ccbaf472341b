// png2spr and spr2png: PNG pictures and sheets to sprite files and back.
#include <cstring>
#include <filesystem>

#include "tools/convert/convert.h"
#include "tools/convert/png_file.h"
#include "tools/convert/sprite_layout.h"
#include "zelmora/palette/palette.h"

namespace convert {
namespace {

// Cuts a PNG into equal planes of palette indices for a sprite file, and lays a sprite's planes
// out again as one PNG sheet or a picture each. Going in, transparent pixels become 0, pixels of a
// matching indexed PNG keep their index, and the rest pass through ColourMap, which puts the
// chosen palette into the shared LibraryPalette for the library's colour search. Going out, the
// indices are copied unchanged and only the PNG's colour table depends on the palette. Both
// directions check sizes before they build buffers from them.
constexpr uint32_t kMaxRows = 255;        // a sprite's height is 8-bit
constexpr uint32_t kMaxPlanes = 255;      // and so is its plane count
constexpr uint32_t kMaxBlock = 65535;     // and its pixel block is one heap block
constexpr uint8_t kOpaqueFrom = 128;      // alpha below this is a transparent pixel

// Maps 8-bit colours onto `palette` by the library's own rule (NearestColor; with
// `avoidZero`, NearestOtherColor of entry 0, so that no opaque pixel becomes
// transparent), remembering every colour it has met.
class ColourMap {
 public:
  // Overwrites the global LibraryPalette, which the library's search uses. The remembered answers
  // hold for that palette only, so nothing may change it while the map is in use.
  ColourMap(const Palette& palette, bool avoidZero) : avoidZero_(avoidZero), known_(1u << 18, -1) {
    std::memcpy(LibraryPalette, palette.data(), PaletteBytes);
  }
  uint8_t operator()(uint8_t r, uint8_t g, uint8_t b) {
    // Six bits a component make an 18-bit key, at most 262143, the last slot of known_. For 255,
    // 128, 0 the key is 63 * 4096 + 32 * 64 + 0 = 260096. Colours that differ only in their low
    // two bits share a slot.
    const uint32_t key = (r >> 2) << 12 | (g >> 2) << 6 | (b >> 2);
    // A reference, so the assignment below also stores the answer for the next pixel of this
    // colour.
    int16_t& index = known_[key];
    if (index < 0) {
      // The search takes a palette and an entry number, so the colour is placed in entry 0 of a
      // palette-sized array and 0 is passed.
      uint8_t colour[PaletteBytes] = {static_cast<uint8_t>(r >> 2), static_cast<uint8_t>(g >> 2),
                                      static_cast<uint8_t>(b >> 2)};
      index = avoidZero_ ? NearestOtherColor(0, colour) : NearestColor(0, colour);
    }
    return static_cast<uint8_t>(index);
  }

 private:
  bool avoidZero_;
  // -1 marks a colour not met yet; the type is wider than a byte because 0 to 255 are all real
  // answers.
  std::vector<int16_t> known_;
};

void RunPng2Spr(const Arguments& arguments) {
  const std::string& in = arguments.files[0];
  const RgbaPicture picture = DecodePng(ReadInput(in), in);
  uint32_t width = picture.width, height = picture.height;
  // ParseSize replaces width and height, which until then describe the whole picture as one plane.
  if (arguments.Has("size")) ParseSize(arguments.Option("size"), "--size", 65535, width, height);
  const std::string pictureSize = std::to_string(picture.width) + "x" + std::to_string(picture.height);
  const std::string planeSize = std::to_string(width) + "x" + std::to_string(height);
  if (picture.width % width != 0 || picture.height % height != 0) {
    throw Failure(in + ": " + pictureSize + " is not a whole number of " + planeSize + " planes");
  }
  // A 64x32 sheet of 16x16 planes has 4 across and 8 cells.
  const uint32_t across = picture.width / width, cells = across * (picture.height / height);
  // --count may not ask for more planes than the sheet has cells; the cells after the last one
  // wanted are left out.
  const uint32_t planes = arguments.Has("count") ? ParseCount(arguments.Option("count"), "--count", 1, cells) : cells;
  if (height > kMaxRows) throw Failure(in + ": planes of " + planeSize + " are too high; a sprite has at most 255 rows");
  if (planes > kMaxPlanes) throw Failure(in + ": " + std::to_string(planes) + " planes of " + planeSize + "; a sprite has at most 255");
  // The 32-bit product cannot overflow: the planes lie inside the picture, which DecodePng limits
  // to 16,777,216 pixels. Passing this check also means that width fits the 16-bit cast at the
  // end.
  if (planes * width * height > kMaxBlock) {
    throw Failure(in + ": " + std::to_string(planes) + " planes of " + planeSize + " are " +
                  std::to_string(planes * width * height) + " bytes; a sprite holds at most 65,535");
  }

  // Looks at the alpha of the whole picture, including cells that --count leaves out. The answer
  // must be known before the map is made, since it decides whether entry 0 may be used.
  bool anyTransparent = false;
  for (std::size_t i = 3; i < picture.rgba.size(); i += 4) anyTransparent |= picture.rgba[i] < kOpaqueFrom;
  const Palette palette = ChosenPalette(arguments);
  ColourMap map(palette, anyTransparent);
  // An indexed picture drawn in the palette keeps its indices, so that entries of
  // the same colour stay apart: index i stays where the picture's colour i is entry i.
  std::vector<bool> keeps(256, false);
  for (std::size_t i = 0; i < picture.colours.size() / 4 && i < 256; ++i) {
    const uint8_t* c = &picture.colours[i * 4];
    // Compared at 6 bits, so a PNG written by spr2png matches its palette exactly: 32 was widened
    // to 130, and 130 >> 2 is 32 again. Index 0 is not kept when the picture has transparent
    // pixels, or an opaque pixel would vanish in the sprite.
    keeps[i] = c[0] >> 2 == palette[i * 3] && c[1] >> 2 == palette[i * 3 + 1] && c[2] >> 2 == palette[i * 3 + 2] &&
               (i != 0 || !anyTransparent);
  }
  Bytes pixels;
  pixels.reserve(planes * width * height);
  for (uint32_t plane = 0; plane < planes; ++plane) {
    // Plane 5 with 4 across and 16x16 planes is column 1 of row 1, so left and top are both 16.
    const uint32_t left = plane % across * width, top = plane / across * height;
    for (uint32_t y = top; y < top + height; ++y) {
      for (uint32_t x = left; x < left + width; ++x) {
        const std::size_t at = std::size_t{y} * picture.width + x;
        const uint8_t* p = &picture.rgba[at * 4];
        // Alpha is tested first, so a transparent pixel becomes 0 whatever its index or colour.
        if (p[3] < kOpaqueFrom) {
          pixels.push_back(0);
        } else if (!picture.indices.empty() && keeps[picture.indices[at]]) {
          pixels.push_back(picture.indices[at]);
        } else {
          pixels.push_back(map(p[0], p[1], p[2]));
        }
      }
    }
  }
  WriteOutput(arguments.files[1],
              SpriteLayoutFile(static_cast<uint16_t>(width), static_cast<uint16_t>(height), pixels), arguments);
}

// "dir/robot.png" and 3 -> "dir/robot-3.png"
std::string NumberedPath(const std::string& path, uint32_t plane) {
  // Only the last extension is split off: a.b.png and 3 give a.b-3.png.
  const std::filesystem::path p = path;
  return (p.parent_path() / (p.stem().string() + "-" + std::to_string(plane) + p.extension().string())).string();
}

// Without --planes the result is one sheet, and cells beyond the last plane stay at index 0.
void RunSpr2Png(const Arguments& arguments) {
  if (arguments.Has("columns") && arguments.Has("planes")) {
    throw UsageError("--columns arranges one sheet and --planes writes a picture per plane: give one of them");
  }
  const std::string& in = arguments.files[0];
  const SpriteLayout layout = ParseSpriteLayout(ReadInput(in), in);
  const Bytes colours = PngColours(ChosenPalette(arguments), arguments.Has("transparent"));
  // Pixels of one plane, which is also the distance between the starts of two planes in
  // layout.pixels.
  const std::size_t plane = std::size_t{layout.width} * layout.height;
  const std::string& out = arguments.files[1];
  if (arguments.Has("planes")) {
    if (layout.planes > kMaxPlanes) {
      throw Failure(in + ": " + std::to_string(layout.planes) + " planes of " + std::to_string(layout.width) + "x" +
                    std::to_string(layout.height) + "; a sprite holds at most 255, so --planes writes at most 255 pictures");
    }
    std::vector<Output> outputs;
    for (uint32_t k = 0; k < layout.planes; ++k) {
      const Bytes indices(layout.pixels.begin() + k * plane, layout.pixels.begin() + (k + 1) * plane);
      // All pictures are encoded before WriteOutputs is called, so an encoding error comes before
      // any file is written.
      outputs.push_back({NumberedPath(out, k), EncodeIndexedPng(layout.width, layout.height, indices, colours)});
    }
    WriteOutputs(outputs, arguments.Has("force"));
    return;
  }
  const uint32_t columns = arguments.Has("columns")
                               ? ParseCount(arguments.Option("columns"), "--columns", 1, 65535)
                               : layout.planes;
  // Asking for more columns than there are planes does not widen the sheet: 10 columns with 3
  // planes gives 3.
  const uint32_t across = std::min(columns, layout.planes);
  // Rounds up, so a last row that is not full still counts: 7 planes, 3 across, make (7 + 2) / 3 =
  // 3 rows.
  const uint32_t down = (layout.planes + across - 1) / across;
  // Multiplied in 64 bits, because the sides could exceed 32 bits; once each is at most 1,048,576
  // the 32-bit values below are exact.
  if (uint64_t{across} * layout.width > 1u << 20 || uint64_t{down} * layout.height > 1u << 20) {
    throw Failure(in + ": a sheet of " + std::to_string(across) + " by " + std::to_string(down) +
                  " planes is too large for a PNG; give --columns or --planes");
  }
  const uint32_t sheetWidth = across * layout.width, sheetHeight = down * layout.height;
  Bytes sheet(std::size_t{sheetWidth} * sheetHeight, 0);
  for (uint32_t k = 0; k < layout.planes; ++k) {
    const uint32_t left = k % across * layout.width, top = k / across * layout.height;
    for (uint32_t y = 0; y < layout.height; ++y) {
      // Copied a row at a time, as a plane's rows are adjacent in the sprite but a whole sheet
      // width apart here.
      std::memcpy(&sheet[std::size_t{top + y} * sheetWidth + left], &layout.pixels[k * plane + std::size_t{y} * layout.width],
                  layout.width);
    }
  }
  WriteOutput(out, EncodeIndexedPng(sheetWidth, sheetHeight, sheet, colours), arguments);
}

}  // namespace

// These three options take a value; Parse would refuse --size without one.
const Command Png2Spr{
    "png2spr", "a PNG picture, or a sheet of equal planes, to a sprite file",
    "usage: zelmora-convert png2spr [--size WxH [--count N]] [--palette FILE] [--force] IN.png OUT.spr\n"
    "\n"
    "Turns a PNG picture into a sprite file. With --size the picture is a sheet cut\n"
    "into planes of WxH pixels, row by row, left to right (the first N of them with\n"
    "--count); without it the whole picture is one plane. Colours go to the nearest\n"
    "entry of the default palette (or of the palette file FILE) by the library's own\n"
    "rule, NearestColor; in an indexed PNG whose colour i is entry i of the palette\n"
    "(as spr2png writes them), index i stays, even where entries repeat a colour.\n"
    "Pixels with alpha below 128 become 0, the sprite's transparent colour; when the\n"
    "picture has any, the other pixels never take entry 0 (NearestOtherColor).\n"
    "A sprite has at most 255 planes of at most 255 rows, 65,535 bytes in all.\n",
    {"size", "count", "palette"}, {}, 2, 2, RunPng2Spr};

// columns and palette take values, while planes and transparent are flags. Parse allows both sheet
// options together, and RunSpr2Png rejects the pair.
const Command Spr2Png{
    "spr2png", "a sprite, PIX or bitmap file to a PNG sheet, or a PNG per plane",
    "usage: zelmora-convert spr2png [--columns N | --planes] [--palette FILE] [--transparent] [--force]\n"
    "                               IN OUT.png\n"
    "\n"
    "Turns a sprite file (or a PIX or bitmap file: the same layout) into an indexed\n"
    "PNG with the default palette, or the palette file FILE. The planes make one\n"
    "sheet, N planes a row (all in one row without --columns); with --planes each\n"
    "plane is a picture of its own, OUT-0.png, OUT-1.png, ... With --transparent,\n"
    "colour 0 is transparent in the PNG, as it is when the library draws a sprite.\n",
    {"columns", "palette"}, {"planes", "transparent"}, 2, 2, RunSpr2Png};

}  // namespace convert
