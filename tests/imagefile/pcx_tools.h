// Test helpers: pictures written by real PCX encoders and decoded by the same
// tools, so our reader is held to what other programs make of the same file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace imagefilecheck {

// An 8-bit RGB picture, rows top to bottom.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // width * height * 3
  const uint8_t* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

// A real encoder and its own decoder, called as shell commands.
struct Encoder {
  const char* name;
  const char* encode;  // "%s %s": the PPM file in, the PCX file out
  const char* decode;  // "%s": the PCX file, its pixels as PPM on standard output
  const char* trueColour;  // as encode, keeping more than 256 colours (three planes)
};
extern const Encoder kEncoders[2];

// A picture of `colours` colours (all different up to 3,000); runs of `band` pixels of one colour.
Picture MakePicture(int width, int height, int colours, int band);

// The picture through the encoder into `pcxPath`; false when the tool failed.
bool Encode(const Encoder& encoder, const Picture& picture, const std::string& pcxPath);
// The same with the encoder's true-colour command.
bool EncodeTrueColour(const Encoder& encoder, const Picture& picture, const std::string& pcxPath);
// What the encoder's own decoder makes of `pcxPath`; empty when it failed.
Picture Decode(const Encoder& encoder, const std::string& pcxPath);

}  // namespace imagefilecheck
