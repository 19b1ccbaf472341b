// zelmora-convert: what every subcommand shares. A subcommand reads its inputs
// whole, builds its outputs in memory, and only then writes them; anything wrong
// is a Failure whose text names the file and the fault.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace convert {

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A wrong command line, an option's bad value included: exit code 2, then the usage.
struct UsageError : Failure {
  using Failure::Failure;
};

using Bytes = std::vector<uint8_t>;
using Palette = std::array<uint8_t, 768>;  // 256 entries of 6-bit red, green, blue

// One subcommand's command line: the files it names and its options.
struct Arguments {
  std::vector<std::string> files;
  std::map<std::string, std::string> options;  // name without "--"; "" for a flag
  bool Has(const std::string& name) const { return options.count(name) != 0; }
  std::string Option(const std::string& name, const std::string& otherwise = "") const;
};

struct Command {
  const char* name;
  const char* summary;  // one line in the list of subcommands
  const char* help;     // the text of --help: usage, then what it does
  std::vector<std::string> valueOptions;  // options that take a value
  std::vector<std::string> flagOptions;   // options that take none (--force is always there)
  std::size_t minFiles, maxFiles;         // how many files it names
  void (*run)(const Arguments& arguments);
};

extern const Command Png2Spr, Spr2Png, Pcx2Png, Pcx2Pix, Pcx2Pal, Pal2Gpl, Gpl2Pal, Pal2Png, Psf2Fnt, Fnt2Png;

// Input: the whole file; a missing file, a folder or one past 64 MB is a Failure.
Bytes ReadInput(const std::string& path);

// An output file and its bytes.
struct Output {
  std::string path;
  Bytes bytes;
};
// Writes every output or none: each is first written whole beside its target, and
// only when all are complete do they replace their targets. Unless `force`, an
// existing target stops everything before anything is written; on any failure
// every old file is left as it was.
void WriteOutputs(const std::vector<Output>& outputs, bool force);
void WriteOutput(const std::string& path, Bytes bytes, const Arguments& arguments);  // one output, --force from arguments

// Palettes: the file of --palette (768 bytes of 0..63), else the library's default.
Palette ReadPaletteFile(const std::string& path);
Palette ChosenPalette(const Arguments& arguments);
Palette DefaultPalette();  // the library's palette as a program starts with it
// A GIMP palette's colours as a palette file's entries; a Failure names `path`.
Palette ParseGpl(const Bytes& file, const std::string& path);
uint8_t Component8(uint8_t six);  // a 6-bit component as 8 bits, 63 -> 255

// "WxH" as two numbers from 1 to `limit`.
void ParseSize(const std::string& text, const std::string& what, uint32_t limit, uint32_t& width, uint32_t& height);
uint32_t ParseCount(const std::string& text, const std::string& what, uint32_t low, uint32_t high);

}  // namespace convert
