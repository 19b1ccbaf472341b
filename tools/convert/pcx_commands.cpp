// pcx2pix, pcx2png and pcx2pal: PCX pictures through the library's own readers.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "tools/convert/convert.h"
#include "tools/convert/library_frontend.h"
#include "tools/convert/png_file.h"
#include "tools/convert/sprite_layout.h"
#include "zelmora/imagefile/pcx.h"
#include "zelmora/palette/palette.h"

namespace convert {
namespace {

// What ReadPcxHeader's refusal means, for the user.
std::string Refusal(int16_t code, const Bytes& file) {
  // A byte past the end reads as 0. Both callers have already refused files under 128 bytes, so
  // the offsets used here, at most 65, are present.
  const auto byte = [&file](std::size_t at) { return std::to_string(at < file.size() ? file[at] : 0); };
  switch (code) {
    case PcxNotPcx: return "not a PCX picture (its first byte is " + byte(0) + ", not 10)";
    case PcxNotVersion5: return "PCX version " + byte(1) + "; only version 5 (256 colours) is read";
    case PcxNotRunLength: return "not run-length coded (encoding " + byte(2) + ")";
    case PcxNot8Bits: return byte(3) + " bits per pixel; only 8-bit, 256-colour pictures are read";
    case PcxNoPalette: return "no 256-colour palette at its end (no marker 12 769 bytes before the end)";
    case PcxNotOnePlane: return byte(65) + " colour planes; only one-plane pictures are read (a 24-bit PCX has 3)";
    default: return "cannot be opened";
  }
}

// The picture as PcxToPix writes it, with its palette and its real size.
struct PcxPicture {
  // The whole PIX file, header included; RunPcx2Png has it parsed by ParseSpriteLayout.
  Bytes pix;
  // A copy, because LibraryPalette is shared and a later library call may change it.
  Palette palette;
  uint32_t width, height;  // without the padding of a coded line
};

// A PIX file goes to a temporary file of our own and is read back, so that the
// output is written, or not, like every other.
PcxPicture ConvertPcx(const std::string& path) {
  const Bytes file = ReadInput(path);
  // Checked before the library sees the file, so a short file gets a message of its own.
  if (file.size() < 128) {
    throw Failure(path + ": " + std::to_string(file.size()) +
                  " bytes, shorter than the 128-byte header of a PCX picture");
  }
  // The library opens the file itself by path; the bytes read above serve the size check and the
  // wording of a refusal.
  const int16_t header = ReadPcxHeader(path.c_str());
  if (header < 0) throw Failure(path + ": " + Refusal(header, file));
  std::string temporary = (std::filesystem::temp_directory_path() / "zelmora-convert-XXXXXX").string();
  // mkstemp creates the file and writes the chosen name over the six X characters, so the string
  // must be writable.
  const int fd = mkstemp(temporary.data());
  if (fd < 0) throw Failure("cannot make a temporary file in " + std::filesystem::temp_directory_path().string());
  // Only the name is needed from here on: PcxToPix and ReadInput both take a path.
  close(fd);
  const int16_t result = PcxToPix(path.c_str(), temporary.c_str());
  // Collected straight after the call, so the text belongs to this conversion and does not stay
  // behind for a later one.
  const std::string message = TakeLibraryMessage();
  Bytes pix;
  try {
    // A failed read is swallowed so that the temporary file is still removed below. It leaves pix
    // empty, which the check after the specific codes turns into a Failure.
    if (result == 0) pix = ReadInput(temporary);
  } catch (const Failure&) {
  }
  // Comes before the result is judged, since each of the following errors leaves by a throw.
  std::remove(temporary.c_str());
  if (result == -4) throw Failure(path + ": damaged, the picture ends before its last line");
  if (result == -2) {
    // PcxBottom and PcxLineLast are last positions counted from 0, hence the 1 added to each.
    throw Failure(path + ": a picture of " + std::to_string(uint32_t{PcxBottom} + 1) + " lines of " +
                  std::to_string(uint32_t{PcxLineLast} + 1) + " bytes; a PIX file holds at most 65,535 of each");
  }
  // Also catches a result of 0 whose file was empty or could not be read back. The library's own
  // message is preferred when it gave one.
  if (result != 0 || pix.empty()) {
    throw Failure(path + ": " + (message.empty() ? "the conversion failed" : message) + " (PcxToPix " +
                  std::to_string(result) + ")");
  }
  // PcxRight and PcxBottom are globals left by the library for this picture, so they are read
  // before another PCX is opened. A PcxRight of 319 means 320 columns.
  PcxPicture picture{std::move(pix), {}, uint32_t{PcxRight} + 1, uint32_t{PcxBottom} + 1};
  std::memcpy(picture.palette.data(), LibraryPalette, PaletteBytes);
  return picture;
}

// The PIX bytes go out unchanged, with the padding columns still in them.
void RunPcx2Pix(const Arguments& arguments) {
  WriteOutput(arguments.files[1], ConvertPcx(arguments.files[0]).pix, arguments);
}

void RunPcx2Png(const Arguments& arguments) {
  const PcxPicture picture = ConvertPcx(arguments.files[0]);
  // The PIX file is parsed by the sprite reader, as both have the same layout; layout.width is the
  // length of a coded line.
  const SpriteLayout layout = ParseSpriteLayout(picture.pix, arguments.files[0]);
  // A PIX row is a whole coded line; the picture ends at its last real column.
  Bytes indices;
  indices.reserve(std::size_t{picture.width} * picture.height);
  for (uint32_t y = 0; y < picture.height; ++y) {
    // Rows are stepped by the coded width but copied at the real one. A picture 5 wide with 6-byte
    // lines starts row 2 at byte 12 and takes 5 bytes, dropping the padding byte.
    const auto row = layout.pixels.begin() + std::size_t{y} * layout.width;
    indices.insert(indices.end(), row, row + picture.width);
  }
  WriteOutput(arguments.files[1],
              EncodeIndexedPng(picture.width, picture.height, indices, PngColours(picture.palette, false)), arguments);
}

// The palette as ReadPcxHeader takes it into LibraryPalette: 6 bits a component.
void RunPcx2Pal(const Arguments& arguments) {
  const std::string& in = arguments.files[0];
  const Bytes file = ReadInput(in);
  // The same two checks as in ConvertPcx, but PcxToPix is not called and no temporary file is
  // made, as the pixels are not wanted.
  if (file.size() < 128) {
    throw Failure(in + ": " + std::to_string(file.size()) + " bytes, shorter than the 128-byte header of a PCX picture");
  }
  const int16_t header = ReadPcxHeader(in.c_str());
  if (header < 0) throw Failure(in + ": " + Refusal(header, file));
  // Valid only after ReadPcxHeader has succeeded, because that call is what puts the picture's
  // palette into LibraryPalette.
  WriteOutput(arguments.files[1], Bytes(LibraryPalette, LibraryPalette + PaletteBytes), arguments);
}

}  // namespace

// No options are listed; --force is accepted by Parse for each subcommand.
const Command Pcx2Pix{
    "pcx2pix", "a PCX picture to a PIX file (the library's PcxToPix)",
    "usage: zelmora-convert pcx2pix [--force] IN.pcx OUT.pix\n"
    "\n"
    "Turns a PCX picture (version 5, 8 bits, one plane, run-length coded, with its\n"
    "256-colour palette at the end) into a PIX file with the library's PcxToPix: a\n"
    "row is a whole coded line, padding included. The palette is not part of a PIX\n"
    "file; pcx2png keeps it.\n",
    {}, {}, 2, 2, RunPcx2Pix};

const Command Pcx2Png{
    "pcx2png", "a PCX picture to a PNG with its own palette",
    "usage: zelmora-convert pcx2png [--force] IN.pcx OUT.png\n"
    "\n"
    "Reads a PCX picture as pcx2pix does and writes it as an indexed PNG with the\n"
    "picture's palette (as the library takes it: 6 bits a component), without the\n"
    "padding columns of its coded lines.\n",
    {}, {}, 2, 2, RunPcx2Png};

const Command Pcx2Pal{
    "pcx2pal", "a PCX picture's palette to a palette file",
    "usage: zelmora-convert pcx2pal [--force] IN.pcx OUT.pal\n"
    "\n"
    "Writes the 256-colour palette at the end of a PCX picture as a palette file\n"
    "(768 bytes, 6-bit components), as the library's PCX reader takes it into\n"
    "LibraryPalette. With it, png2spr --palette draws sprites in the picture's colours,\n"
    "and a program can pick its text and cursor colours with NearestColor.\n",
    {}, {}, 2, 2, RunPcx2Pal};

}  // namespace convert
