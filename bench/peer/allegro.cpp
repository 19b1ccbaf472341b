// The peer's side of the drawing benchmarks: the same operations on the same
// inputs through Allegro 4's 8-bit 640 x 480 memory bitmaps, named "PEER:" and the
// name of our benchmark they stand beside (./dev bench --peer).
#define ALLEGRO_NO_MAGIC_MAIN
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../core_graphics.h"
#include "../photo_pcx.h"
#include "../sprite_sprites.h"

namespace {

BITMAP* Screen() {
  static BITMAP* screen = [] {
    if (install_allegro(SYSTEM_NONE, &errno, std::atexit) != 0) {
      std::fprintf(stderr, "Allegro did not start\n");
      std::exit(1);
    }
    set_color_depth(8);
    return create_bitmap_ex(8, 640, 480);
  }();
  return screen;
}

// A w x h memory bitmap holding `pixels` row after row.
BITMAP* BitmapOf(int w, int h, const std::vector<uint8_t>& pixels) {
  BITMAP* b = create_bitmap_ex(8, w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b->line[y][x] = pixels[static_cast<std::size_t>(y) * w + x];
  return b;
}

template <typename Draw>
void Register(const std::string& name, Draw draw) {
  benchmark::RegisterBenchmark(("PEER:" + name).c_str(), [draw](benchmark::State& state) {
    BITMAP* screen = Screen();
    int colour = 1;
    for (auto _ : state) {
      draw(screen, colour);
      colour = colour % 254 + 1;
      benchmark::ClobberMemory();
    }
  });
}

const bool registered = [] {
  Screen();  // Allegro first: its bitmaps need it
  Register("BM_ClearScreen", [](BITMAP* s, int c) { clear_to_color(s, c); });
  Register("BM_Bar640x480", [](BITMAP* s, int c) { rectfill(s, 0, 0, 639, 479, c); });
  Register("BM_Bar100x100", [](BITMAP* s, int c) { rectfill(s, 200, 60, 299, 159, c); });
  // The nearest entry of our palette for each of 256 random colours (the peer
  // weighs the components its own way: the same job, not the same answers).
  static PALETTE library;
  for (int e = 0; e < 256; ++e) library[e] = {LibraryPalette[3 * e], LibraryPalette[3 * e + 1], LibraryPalette[3 * e + 2], 0};
  static const std::vector<uint8_t> colours = corebench::RandomPalette();
  Register("BM_NearestColor256", [](BITMAP*, int) {
    int sum = 0;
    for (int i = 0; i < 256; ++i) sum += bestfit_color(library, colours[3 * i], colours[3 * i + 1], colours[3 * i + 2]);
    benchmark::DoNotOptimize(sum);
  });
  Register("BM_HLine640", [](BITMAP* s, int c) {
    static int y = 0;
    hline(s, 0, y, 639, c);
    y = (y + 1) % 480;
  });
  Register("BM_VLine480", [](BITMAP* s, int c) {
    static int x = 0;
    vline(s, x, 0, 479, c);
    x = (x + 1) % 640;
  });
  Register("BM_PutPixelScattered", [](BITMAP* s, int c) {
    for (const auto& [x, y] : corebench::ScatteredPlaces()) putpixel(s, x, y, c);
  });
  Register("BM_RandomLines", [](BITMAP* s, int c) {
    for (const auto& l : corebench::RandomLines()) line(s, l.x, l.y, l.x + l.dx, l.y + l.dy, c);
  });
  for (int r : {50, 200}) {
    Register("BM_Circle/" + std::to_string(r), [r](BITMAP* s, int c) { circle(s, 320, 240, r, c); });
    Register("BM_FillCircle/" + std::to_string(r), [r](BITMAP* s, int c) { circlefill(s, 320, 240, r, c); });
  }
  for (auto [w, h] : {std::pair{64, 64}, std::pair{256, 200}}) {
    BITMAP* image = BitmapOf(w, h, spritebench::Opaque(static_cast<std::size_t>(w) * h));
    Register("BM_PutImage/" + std::to_string(w) + "/" + std::to_string(h),
             [image, w, h](BITMAP* s, int) { blit(image, s, 0, 0, 100, 103, w, h); });
  }
  // Colour 0 is the 8-bit bitmaps' transparent colour, as it is our sprites'.
  BITMAP* diamond = BitmapOf(64, 64, spritebench::Diamond64());
  BITMAP* shortRuns = BitmapOf(200, 100, spritebench::ShortRuns200x100());
  Register("BM_PutSprite/diamond64_shortruns200:0", [diamond](BITMAP* s, int) { draw_sprite(s, diamond, 100, 103); });
  Register("BM_PutSprite/diamond64_shortruns200:1", [shortRuns](BITMAP* s, int) { draw_sprite(s, shortRuns, 100, 103); });
  Register("BM_OutText60Transparent", [](BITMAP* s, int c) {
    static int y = 0;
    textout_ex(s, font, "ZX 123 ZY 45 RX 6 RY 78 The quick brown fox jumps over it!!!", 3, y, c, -1);
    y = (y + 14) % (480 - 14);
  });
  // Its PCX reader on the same photographic files, beside our LoadPcx and PcxToPix.
  for (const photobench::Photo& photo : photobench::kPhotos) {
    const std::string path = photobench::PathOf(photo);
    for (const char* routine : {"BM_LoadPcxPhoto/", "BM_PcxToPixPhoto/"}) {
      benchmark::RegisterBenchmark((std::string("PEER:") + routine + photo.name).c_str(), [path](benchmark::State& state) {
        static PALETTE palette;
        for (auto _ : state) {
          BITMAP* picture = load_pcx(path.c_str(), palette);
          if (picture == nullptr) return state.SkipWithError("no photographic PCX");
          destroy_bitmap(picture);
        }
      });
    }
  }
  return true;
}();

}  // namespace
