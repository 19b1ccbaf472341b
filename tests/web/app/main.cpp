// A user's program that reads a data file: disc.txt holds the colour of the disc
// it draws once a key is pressed; without the file it ends with exit code 3.
#include <zelmora/zelmora.h>

#include <cstdio>

int main() {
  std::FILE* file = std::fopen("disc.txt", "r");
  int colour = 0;
  if (file == nullptr || std::fscanf(file, "%d", &colour) != 1) return 3;
  std::fclose(file);
  DiagnosticMode = 0;
  SetVideoMode(0x13);
  DrawColor = 255;
  PrintXY(8, 8, "press a key");
  WaitKey();
  DrawColor = static_cast<uint8_t>(colour);
  FillCircle(160, 100, 40);
  WaitKey();
  SetVideoMode(3);
}
