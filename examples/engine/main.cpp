// engine: things that move. A little steam engine, animated, runs over a
// scene without disturbing it (arrow keys), the mouse cursor floats over
// everything, a ticker runs along the bottom, and Enter opens the plane picker,
// which shows the engine's animation frames and lets you choose one.
//
// Build and run it with:   ./dev example engine
#include <zelmora/zelmora.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

constexpr uint16_t kWidth = 40;
constexpr uint8_t kHeight = 28, kFrames = 3;

// An engine sprite needs an image with a pixel block from the far heap; pixel
// value 0 is transparent. Frame f turns the wheels' spokes by f steps.
Sprite MakeEngine() {
  Sprite engine{};
  engine.width = kWidth;
  engine.height = kHeight;
  engine.shownRows = kHeight;
  engine.planes = kFrames;
  engine.pixels = static_cast<uint8_t*>(platform::FarAlloc(kWidth * kHeight * kFrames));
  std::memset(engine.pixels, 0, kWidth * kHeight * kFrames);
  for (int f = 0; f < kFrames; ++f) {
    uint8_t* frame = engine.pixels + f * kWidth * kHeight;
    auto put = [frame](int x, int y, uint8_t colour) { frame[y * kWidth + x] = colour; };
    for (int y = 8; y < 20; ++y)
      for (int x = 4; x < 36; ++x) put(x, y, y < 10 ? 38 : 34);    // the red boiler
    for (int y = 2; y < 8; ++y)
      for (int x = 8; x < 13; ++x) put(x, y, 2);                   // the chimney
    for (int y = 4; y < 14; ++y)
      for (int x = 27; x < 36; ++x) put(x, y, 86);                 // the cab
    for (int wheel : {11, 28}) {
      for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
          const int dx = x - 4, dy = y - 4;
          if (dx * dx + dy * dy <= 17) put(wheel - 4 + x, 19 + y, 6);
        }
      // Spokes: one of three directions per frame.
      for (int i = -3; i <= 3; ++i) {
        const int sx[] = {i, i, 0}, sy[] = {0, i, i};
        put(wheel + sx[f], 23 + sy[f], 255);
      }
    }
  }
  return engine;
}

// Something to drive over: a sky, hills and a road.
void DrawScene() {
  for (int16_t y = 0; y < 300; y += 20) {
    DrawColor = static_cast<uint8_t>(222 - y / 20);  // a ramp of blues, darkest at the top
    Bar(0, y, ScreenWidth, 20);
  }
  DrawColor = 53;
  for (int16_t i = 0; i < 6; ++i) FillCircle(static_cast<int16_t>(60 + i * 110), 300, 70);
  DrawColor = 69;
  Bar(0, 300, ScreenWidth, 150);
  DrawColor = 8;
  Bar(0, 330, ScreenWidth, 60);
  DrawColor = 255;
  for (int16_t x = 0; x < ScreenWidth; x += 40) HLine(x, 359, 20);
  DrawColor = 144;
  PrintXY(10, 10, "Arrows: drive   Enter: pick a frame   Esc: quit");
}

}  // namespace

int main() {
  DiagnosticMode = 0;
  // For a graphics mode SetVideoMode answers what the mouse start found: 0 with
  // a mouse, 255 without one (then the mouse routines do nothing).
  const bool mouse = SetVideoMode(0x101) == 0;
  DrawScene();

  // An engine sprite is the image and a background record that InitSprite
  // fills: the screen under the image, and room to compose the next picture.
  Sprite engine = MakeEngine();
  Sprite background{};
  InitSprite(300, 334, engine, background);

  // The ticker: one line of the font, scrolled left a step per call; the 255
  // byte ends the text, which then starts again.
  SetScrollTxt(0, 462, ScreenWidth,
               "ZELMORA: sprites that move without flicker, a cursor that floats above, and a ticker below...   \xFF");

  // The cursor is made hidden; ReadKey keeps it alive once it is shown.
  if (mouse) MouseShow();

  SetSpriteStep(4);
  // ReadKey's codes have names (KeyUp, KeyEsc, ...) in zelmora/core/keys.h.
  for (uint16_t key = 0; key != KeyEsc;) {
    ScrollingTxt();   // waits for the retrace: the loop runs once a frame
    key = ReadKey();  // the cursor moves here; 0 when no key waits
    uint8_t command = 0;
    if (key == KeyUp) command = 1;
    if (key == KeyRight) command = 2;
    if (key == KeyDown) command = 3;
    if (key == KeyLeft) command = 4;
    // AnimateSprite shows the next frame and moves one step; a step that would
    // leave the screen is refused and returns its command.
    if (command != 0 && AnimateSprite(command, engine, background) != 0) {
      platform::SoundOn(200);
      platform::Delay(20);
      platform::SoundOff();
    }
    if (key == KeyEnter) {
      // The picker saves the screen under its window and puts it back; the
      // chosen frame is where the animation goes on from.
      const uint8_t frame = PickPlane(200, 120, "ENGINE FRAMES", engine);
      if (frame != 255) engine.hashPlane = frame;
    }
  }

  // Take everything down: the engine off the screen, the ticker ended, the
  // blocks given back. With DiagnosticMode 1 again, SetVideoMode(3) checks that
  // nothing was left over (at 0, set at the start to skip the key wait, it does not).
  MoveSprite(0, engine, background);
  KillScroll();
  FreeSprite(engine);
  FreeSprite(background);
  DiagnosticMode = 1;
  SetVideoMode(3);
  return EXIT_SUCCESS;
}
