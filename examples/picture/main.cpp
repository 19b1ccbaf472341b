// picture: a PCX picture in a view rectangle with its own palette, the screen
// saved as a bitmap file, and a piece of the picture drawn at double size
// through the smoothing filter.
//
// Build and run it with:   ./dev example picture
// It shows sunset.pcx, which lies beside the program, or the PCX file named on
// its command line:         build/examples/picture/example_picture FILE.pcx
#include <zelmora/zelmora.h>

int main(int argc, char** argv) {
  const char* path = argc > 1 ? argv[1] : "sunset.pcx";
  DiagnosticMode = 0;  // no key wait after the start-up report
  SetVideoMode(0x101);

  // A view is a screen rectangle the picture loaders draw into; SetView cuts it
  // to the screen. The picture replaces LibraryPalette and, while PcxSetPalette
  // is 1 (its load value), the DAC too.
  ViewRect view;
  SetView(20, 40, 400, 300, view);
  const int16_t loaded = LoadPcxView(view, path);
  if (loaded < 0) {
    // A file the loader refuses shows no message window: its answer says why.
    SetVideoMode(3);
    platform::ConsolePrintf("%s not shown: LoadPcxView answered %d (-2: no such file, or not a PCX picture of"
                            " version 5, 8 bits, one plane, with a 256-colour palette; -4: it ends early)\n",
                            path, loaded);
    return 1;
  }

  // The smoothing filter is a 256 x 256 table of in-between colours for the
  // palette now in use. InitFilter builds it (showing a "BUILD FILTER" window)
  // or loads it from "filter.ovl" when that file was made for this palette.
  InitFilter();

  // The build window covered part of the screen and left its text colours set
  // (opaque text on colour 220): start again from a clean screen and plain text.
  ClearScreen(MatchColor(0, 0, 0, LibraryPalette));
  TextOpaque = 0;
  LoadPcxView(view, path);

  // Colours are indices into the picture's palette now; MatchColor finds the
  // entry nearest to a red, green, blue triple (6 bits each).
  DrawColor = MatchColor(63, 63, 63, LibraryPalette);
  PrintXY(20, 10, "%s in a 400 x 300 view", path);

  // A 100 x 60 piece of the picture, drawn twice its size beside it: the pixels
  // between the picture's own come from the filter table.
  Sprite piece{};
  GetImage(150, 200, 100, 61, piece);
  PutImageFilter2x(0, 430, 40, piece);
  Rectangle(150, 200, 100, 60);  // where the piece came from
  PrintXY(430, 170, "twice the size,");
  PrintXY(430, 186, "smoothed");

  // The whole screen as a bitmap file: a width, a height and the pixel rows, the
  // layout of a sprite file (no Windows BMP), so LoadSprite and spr2png read it.
  if (SaveScreen("screen.spr") == 0) PrintXY(20, 360, "screen saved as screen.spr");
  PrintXY(20, 450, "press any key");
  WaitKey();

  // The sprite's pixels and the filter table are the program's to give back.
  FreeSprite(piece);
  FreeFilter();
  SetVideoMode(3);
  return 0;
}
