/*
 * Makes test pictures and passes them through outside PCX programs. A picture is written as a PPM
 * file beside the wanted PCX path, a shell command turns that into the PCX, and the PPM is removed
 * whether or not the command succeeded. Decoding goes the other way: a command's standard output
 * is read back as PPM through a pipe. The PCX file itself is left for the caller to remove.
 */
#include "pcx_tools.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace imagefilecheck {

// ImageMagick by its versioned name: a "convert" earlier on PATH may be another program.
const Encoder kEncoders[2] = {
    {"ImageMagick", "/usr/bin/convert-im6.q16 %s -type Palette %s", "/usr/bin/convert-im6.q16 %s ppm:-",
     "/usr/bin/convert-im6.q16 %s -type TrueColor %s"},
    {"netpbm", "ppmtopcx -8bit %s > %s 2>/dev/null", "pcxtoppm %s 2>/dev/null", "ppmtopcx %s > %s 2>/dev/null"},
};

namespace {

std::string Command(const char* format, const std::string& a, const std::string& b = "") {
  char text[512];
  std::snprintf(text, sizeof text, format, a.c_str(), b.c_str());
  return text;
}

// A binary PPM (P6, maximum 255) from a stream; empty on anything else.
Picture ReadPpm(std::FILE* in) {
  Picture picture;
  int max = 0;
  if (std::fscanf(in, "P6 %d %d %d", &picture.width, &picture.height, &max) != 3 || max != 255) return {};
  // One whitespace byte ends the PPM header; left in the stream, it would shift every sample by
  // one.
  std::fgetc(in);
  picture.rgb.resize(static_cast<size_t>(picture.width) * picture.height * 3);
  if (std::fread(picture.rgb.data(), 1, picture.rgb.size(), in) != picture.rgb.size()) return {};
  return picture;
}

}  // namespace

Picture MakePicture(int width, int height, int colours, int band) {
  Picture picture{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int c = (x / band + y * 7) % colours;
      picture.rgb.push_back(static_cast<uint8_t>(c * 53 % 256));
      picture.rgb.push_back(static_cast<uint8_t>(255 - c * 29 % 256));
      // Red and green repeat every 256 colours, so blue tells those apart: colour 0 is (0, 255, 0)
      // and colour 256 is (0, 255, 20).
      picture.rgb.push_back(static_cast<uint8_t>(c / 256 * 20 + c % 4 * 5));
    }
  }
  return picture;
}

namespace {

bool Run(const char* command, const Picture& picture, const std::string& pcxPath) {
  const std::string ppmPath = pcxPath + ".ppm";
  {
    // The inner block closes the stream, so the file is complete before the command opens it.
    std::ofstream out(ppmPath, std::ios::binary);
    out << "P6\n" << picture.width << " " << picture.height << "\n255\n";
    out.write(reinterpret_cast<const char*>(picture.rgb.data()), static_cast<std::streamsize>(picture.rgb.size()));
  }
  const int status = std::system(Command(command, ppmPath, pcxPath).c_str());
  std::remove(ppmPath.c_str());
  return status == 0;
}

}  // namespace

bool Encode(const Encoder& encoder, const Picture& picture, const std::string& pcxPath) {
  return Run(encoder.encode, picture, pcxPath);
}

bool EncodeTrueColour(const Encoder& encoder, const Picture& picture, const std::string& pcxPath) {
  return Run(encoder.trueColour, picture, pcxPath);
}

Picture Decode(const Encoder& encoder, const std::string& pcxPath) {
  std::FILE* in = popen(Command(encoder.decode, pcxPath).c_str(), "r");
  if (in == nullptr) return {};
  Picture picture = ReadPpm(in);
  pclose(in);
  return picture;
}

}  // namespace imagefilecheck
