// Picture files at 640 x 480: a PCX decoded onto the screen and into a PIX file,
// the screen saved, each beside memcpy of the same pixels; the screen loaded,
// beside a plain read of its file; and a 320 x 200 PCX decoded, beside memcpy of
// its 64,000 bytes. Photographic pictures, mostly one-pixel codes, decoded by
// LoadPcx and PcxToPix beside a plain loop over the same codes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core_graphics.h"
#include "photo_pcx.h"

namespace {

constexpr int kW = 640, kH = 480;

// A w x h PCX of short runs and single pixels, written into the working folder.
std::string WritePcx(int w, int h) {
  std::vector<uint8_t> file(128, 0);
  file[0] = 10, file[1] = 5, file[2] = 1, file[3] = 8, file[65] = 1;
  file[8] = (w - 1) & 255, file[9] = (w - 1) >> 8, file[10] = (h - 1) & 255, file[11] = (h - 1) >> 8;
  file[66] = w & 255, file[67] = w >> 8;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w;) {
      const int run = (x / 7 + y) % 5 == 0 ? 20 : 1;
      const uint8_t value = static_cast<uint8_t>((x * 3 + y) % 190);
      if (run > 1) file.push_back(static_cast<uint8_t>(0xC0 | run));
      file.push_back(value);
      x += run;
    }
  }
  file.push_back(12);
  for (int i = 0; i < 768; ++i) file.push_back(static_cast<uint8_t>(i % 256));
  const std::string name = "bench_picture_" + std::to_string(w) + "x" + std::to_string(h) + ".pcx";
  std::FILE* out = std::fopen(name.c_str(), "wb");
  std::fwrite(file.data(), 1, file.size(), out);
  std::fclose(out);
  return name;
}

// The 640 x 480 one, written once per program.
const char* CachedPcx() {
  static const std::string path = WritePcx(kW, kH);
  return path.c_str();
}

// A picture of w x h pixels copied once: the limit of its file routines.
void CopyPixels(benchmark::State& state, int w, int h) {
  std::vector<uint8_t> src(static_cast<std::size_t>(w) * h, 7);
  corebench::LineBuffer dst(src.size());
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), src.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * w * h);
}

void BM_LoadPcx_640x480(benchmark::State& state) {
  corebench::EnsureGraphics();
  const char* path = CachedPcx();
  PcxSetPalette = 0;
  for (auto _ : state) benchmark::DoNotOptimize(LoadPcx(path));
  state.SetBytesProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_LoadPcx_640x480);

// The file read from the page cache each time (written once, before the runs).
void BM_LoadPcx_320x200(benchmark::State& state) {
  corebench::EnsureGraphics();
  static const std::string path = WritePcx(320, 200);
  PcxSetPalette = 0;
  for (auto _ : state) benchmark::DoNotOptimize(LoadPcx(path.c_str()));
  state.SetBytesProcessed(state.iterations() * 320 * 200);
}
BENCHMARK(BM_LoadPcx_320x200);

void BM_Memcpy_320x200(benchmark::State& state) { CopyPixels(state, 320, 200); }
BENCHMARK(BM_Memcpy_320x200);

// Cost as the picture grows: 160 x 120, 320 x 240 and 640 x 480 of the same kind;
// bytes per second should stay level.
void BM_LoadPcxGrowth(benchmark::State& state) {
  corebench::EnsureGraphics();
  const int w = static_cast<int>(state.range(0)), h = w * 3 / 4;
  const std::string path = WritePcx(w, h);
  PcxSetPalette = 0;
  for (auto _ : state) benchmark::DoNotOptimize(LoadPcx(path.c_str()));
  state.SetBytesProcessed(state.iterations() * w * h);
}
BENCHMARK(BM_LoadPcxGrowth)->Arg(160)->Arg(320)->Arg(640);

void BM_PcxToPix_640x480(benchmark::State& state) {
  corebench::EnsureGraphics();
  const char* path = CachedPcx();
  for (auto _ : state) benchmark::DoNotOptimize(PcxToPix(path, "bench_picture.pix"));
  state.SetBytesProcessed(state.iterations() * kW * kH);
  std::remove("bench_picture.pix");
}
BENCHMARK(BM_PcxToPix_640x480);

void BM_SaveScreen_640x480(benchmark::State& state) {
  corebench::EnsureGraphics();
  for (auto _ : state) benchmark::DoNotOptimize(SaveScreen("bench_screen.bmp"));
  state.SetBytesProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_SaveScreen_640x480);

void BM_LoadScreen_640x480(benchmark::State& state) {
  corebench::EnsureGraphics();
  SaveScreen("bench_screen.bmp");
  for (auto _ : state) benchmark::DoNotOptimize(LoadScreen("bench_screen.bmp"));
  state.SetBytesProcessed(state.iterations() * kW * kH);
  std::remove("bench_screen.bmp");
}
BENCHMARK(BM_LoadScreen_640x480);

// The limit of the decoders and the save: the picture's pixels copied once.
void BM_Memcpy_640x480(benchmark::State& state) { CopyPixels(state, kW, kH); }
BENCHMARK(BM_Memcpy_640x480);

// The limit of LoadScreen: the same file, as SaveScreen writes it, read from the
// page cache into a plain buffer (open, one read of every byte, close).
void BM_ReadScreenFile_640x480(benchmark::State& state) {
  corebench::EnsureGraphics();
  const char* name = "bench_screen_read.bmp";
  SaveScreen(name);
  std::FILE* probe = std::fopen(name, "rb");
  std::fseek(probe, 0, SEEK_END);
  const auto size = static_cast<std::size_t>(std::ftell(probe));
  std::fclose(probe);
  corebench::LineBuffer buffer(size);
  for (auto _ : state) {
    std::FILE* in = std::fopen(name, "rb");
    benchmark::DoNotOptimize(std::fread(buffer.data(), 1, size, in));
    std::fclose(in);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kW * kH);
  std::remove(name);
}
BENCHMARK(BM_ReadScreenFile_640x480);

// The limit of the photographic rows: the file's codes, already in memory,
// decoded into a plain buffer by a plain loop, a byte at a time.
void DecodePhoto(benchmark::State& state, const photobench::Photo& photo) {
  const std::vector<unsigned char> file = photobench::Bytes(photo);
  if (file.size() < 128 + 769) return state.SkipWithError("no photographic PCX: ImageMagick and netpbm make them");
  const std::size_t total = static_cast<std::size_t>(file[66] | file[67] << 8) * photo.h;
  corebench::LineBuffer picture(total);
  for (auto _ : state) {
    const unsigned char* code = file.data() + 128;
    uint8_t* out = picture.data();
    uint8_t* const end = out + total;
    while (out < end) {
      const uint8_t c = *code++;
      if ((c & 0xC0) != 0xC0) {
        *out++ = c;
        continue;
      }
      const uint8_t value = *code++;
      for (int n = c & 0x3F; n > 0 && out < end; --n) *out++ = value;
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(total));
}

void LoadPhoto(benchmark::State& state, const photobench::Photo& photo) {
  corebench::EnsureGraphics();
  const std::string path = photobench::PathOf(photo);
  PcxSetPalette = 0;
  if (LoadPcx(path.c_str()) != 0) return state.SkipWithError("no photographic PCX: ImageMagick and netpbm make them");
  for (auto _ : state) benchmark::DoNotOptimize(LoadPcx(path.c_str()));
  state.SetBytesProcessed(state.iterations() * photo.w * photo.h);
}

void PhotoToPix(benchmark::State& state, const photobench::Photo& photo) {
  corebench::EnsureGraphics();
  const std::string path = photobench::PathOf(photo);
  const std::string pix = std::string("bench_photo_") + photo.name + ".pix";
  if (PcxToPix(path.c_str(), pix.c_str()) != 0) return state.SkipWithError("no photographic PCX: ImageMagick and netpbm make them");
  for (auto _ : state) benchmark::DoNotOptimize(PcxToPix(path.c_str(), pix.c_str()));
  state.SetBytesProcessed(state.iterations() * photo.w * photo.h);
  std::remove(pix.c_str());
}

const bool photosRegistered = [] {
  for (const photobench::Photo& photo : photobench::kPhotos) {
    const std::string name = std::string("/") + photo.name;
    benchmark::RegisterBenchmark(("BM_DecodePcxPhoto" + name).c_str(), DecodePhoto, photo);
    benchmark::RegisterBenchmark(("BM_LoadPcxPhoto" + name).c_str(), LoadPhoto, photo);
    benchmark::RegisterBenchmark(("BM_PcxToPixPhoto" + name).c_str(), PhotoToPix, photo);
  }
  return true;
}();

}  // namespace
