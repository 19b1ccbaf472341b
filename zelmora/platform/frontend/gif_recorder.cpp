// The GIF encoding of the screen's frames, by giflib.
#include "zelmora/platform/frontend/gif_recorder.h"

#ifdef ZELMORA_HAVE_GIF
#include <gif_lib.h>
#endif

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "zelmora/platform/frontend/capture_files.h"

namespace pc::frontend {
namespace {

// Turns successive screens of palette indices into an animated GIF, holding one frame back because
// its delay is known only once a different one arrives. Add keeps the newest screen in held_ and
// has Emit write the one before it; Close writes the last. Emit compares held_ with shown_ and
// stores the rectangle that differs. When a write fails, Abandon closes and removes the file and
// clears file_, which is how Close learns that nothing is left to close. Open has to succeed
// before Add or Close will do anything.
constexpr std::size_t kDacBytes = 768;
constexpr uint32_t kMaxDelay = 65535;  // hundredths: the field's 16 bits

// Rounds to the nearest hundredth: 14999 gives 1, 15000 gives 2.
uint64_t Hundredths(uint64_t micros) { return (micros + 5000) / 10000; }

#ifdef ZELMORA_HAVE_GIF
GifFileType* Gif(void* file) { return static_cast<GifFileType*>(file); }

ColorMapObject* MapOf(const std::vector<uint8_t>& dac) {
  GifColorType colours[256];
  for (int i = 0; i < 256; ++i) {
    // Copying the top bits into the bottom makes the range reach full white: 63 becomes 252 | 3 =
    // 255, and 0 stays 0.
    auto widen = [](uint8_t v) { return static_cast<GifByteType>((v & 63) << 2 | (v & 63) >> 4); };
    colours[i] = {widen(dac[3 * i]), widen(dac[3 * i + 1]), widen(dac[3 * i + 2])};
  }
  return GifMakeMapObject(256, colours);
}
#endif

}  // namespace

bool GifRecorder::Available() {
#ifdef ZELMORA_HAVE_GIF
  return true;
#else
  return false;
#endif
}

GifRecorder::~GifRecorder() {
  if (IsOpen()) Close(lastMicros_);
}

bool GifRecorder::Open(const std::string& path, int width, int height) {
#ifdef ZELMORA_HAVE_GIF
  // GIF stores the screen's width and height in 16 bits each.
  if (IsOpen() || width <= 0 || height <= 0 || width > 65535 || height > 65535) return false;
  // Made as any file the user's programs make, under the umask.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  int error = 0;
  GifFileType* gif = EGifOpenFileHandle(fd, &error);
  if (gif == nullptr) {
    ::close(fd);
    RemovePartial(path);
    return false;
  }
  // From here IsOpen() is true. The buffers are emptied below so that no frame or palette of an
  // earlier recording is compared with the new one.
  file_ = gif;
  path_ = path;
  width_ = width;
  height_ = height;
  frames_ = 0;
  holding_ = false;
  shown_.clear();
  shownDac_.clear();
  globalDac_.clear();
  return true;
#else
  (void)path, (void)width, (void)height;
  return false;
#endif
}

bool GifRecorder::Add(const uint8_t* pixels, const uint8_t* dac, uint64_t micros) {
  if (!IsOpen()) return false;
  const std::size_t bytes = static_cast<std::size_t>(width_) * height_;
  if (!holding_ && frames_ == 0) start_ = micros;
  lastMicros_ = std::max(lastMicros_, micros);
  // Times are rounded from the start, not from frame to frame, so rounding errors do not add up:
  // frames at 0, 16667, 33333 and 50000 micros fall at 0, 2, 3 and 5. A time before the start
  // counts as 0.
  const uint64_t at = Hundredths(std::max(micros, start_) - start_);
  // An unchanged screen writes nothing and leaves heldAt_ alone, so the held frame's delay simply
  // grows.
  if (holding_ && std::memcmp(held_.data(), pixels, bytes) == 0 && std::memcmp(heldDac_.data(), dac, kDacBytes) == 0) {
    return true;
  }
  // A frame that would show for no hundredth at all gives way to the one after it.
  if (holding_ && at > heldAt_ && !Emit(static_cast<uint32_t>(at - heldAt_))) return false;
  held_.assign(pixels, pixels + bytes);
  heldDac_.assign(dac, dac + kDacBytes);
  // A frame that replaces another within the same hundredth takes over its start, which leaves no
  // gap in the timeline.
  if (!holding_ || at > heldAt_) heldAt_ = at;
  holding_ = true;
  return true;
}

bool GifRecorder::Close(uint64_t micros) {
  if (!IsOpen()) return false;
  lastMicros_ = std::max(lastMicros_, micros);
  bool ok = true;
  if (holding_) {
    const uint64_t end = Hundredths(std::max(micros, start_) - start_);
    // The last frame gets at least one hundredth: with heldAt_ 50 and end 50 the delay is 1.
    ok = Emit(static_cast<uint32_t>(std::max<uint64_t>(end, heldAt_ + 1) - heldAt_));
    holding_ = false;
  }
  // A failed Emit has already closed the file through Abandon; going on would close the handle
  // twice.
  if (!IsOpen()) return false;
#ifdef ZELMORA_HAVE_GIF
  int error = 0;
  ok = EGifCloseFile(Gif(file_), &error) == GIF_OK && ok;
#endif
  file_ = nullptr;
  // Without a frame not even the screen descriptor has been written, so the file is no usable GIF.
  if (!ok || frames_ == 0) {
    RemovePartial(path_);
    return false;
  }
  return true;
}

// Needs an open file. Clearing file_ and holding_ makes a later Add, Close or destructor leave the
// recording alone.
void GifRecorder::Abandon() {
#ifdef ZELMORA_HAVE_GIF
  int error = 0;
  EGifCloseFile(Gif(file_), &error);
#endif
  file_ = nullptr;
  holding_ = false;
  RemovePartial(path_);
}

bool GifRecorder::Emit(uint32_t delay) {
#ifdef ZELMORA_HAVE_GIF
  GifFileType* gif = Gif(file_);
  if (frames_ == 0) {
    globalDac_ = heldDac_;
    ColorMapObject* map = MapOf(globalDac_);
    // The loop and delay extensions belong to GIF89a, and the version has to be set before the
    // screen descriptor writes the header.
    EGifSetGifVersion(gif, true);
    bool ok = map != nullptr && EGifPutScreenDesc(gif, width_, height_, 8, 0, map) == GIF_OK;
    // giflib keeps its own copy of the map, so this one is freed whether or not the call
    // succeeded.
    GifFreeMapObject(map);
    // Played in a loop, as recordings of a screen are.
    static const GifByteType kLoop[3] = {1, 0, 0};
    ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_OK && EGifPutExtensionBlock(gif, 3, kLoop) == GIF_OK &&
         EGifPutExtensionTrailer(gif) == GIF_OK;
    if (!ok) {
      Abandon();
      return false;
    }
  }
  // Past the field's reach the frame is held on by empty frames.
  const uint32_t first = std::min(delay, kMaxDelay);
  // A new palette changes every pixel's colour: the whole frame is written.
  const bool samePalette = frames_ > 0 && shownDac_ == heldDac_;
  int left = 0, top = 0, right = width_ - 1, bottom = height_ - 1;
  if (samePalette) {
    // Starts as an inside-out box that the first differing row turns into a real one. Changes at
    // (10,5) and (40,7) give left 10, right 40, top 5, bottom 7, so w is 31 and h is 3.
    left = width_, top = height_, right = -1, bottom = -1;
    for (int y = 0; y < height_; ++y) {
      const uint8_t* a = &held_[static_cast<std::size_t>(y) * width_];
      const uint8_t* b = &shown_[static_cast<std::size_t>(y) * width_];
      if (std::memcmp(a, b, width_) == 0) continue;
      top = std::min(top, y);
      bottom = y;
      // Neither scan needs a bounds check, since memcmp has just shown that the row holds a
      // difference.
      int x0 = 0;
      while (a[x0] == b[x0]) ++x0;
      int x1 = width_ - 1;
      while (a[x1] == b[x1]) --x1;
      left = std::min(left, x0);
      right = std::max(right, x1);
    }
    if (right < 0) left = top = right = bottom = 0;  // nothing changed: one pixel left as it is
  }
  const int w = right - left + 1, h = bottom - top + 1;
  // Pixels that stay as they are become transparent, in a colour no changed pixel takes.
  int transparent = NO_TRANSPARENT_COLOR;
  rows_.resize(static_cast<std::size_t>(w) * h);
  if (samePalette) {
    // Marks the indices that changed pixels need; the lowest unmarked one becomes transparent. If
    // all 256 are taken, unchanged pixels are written with their own index, which looks the same.
    bool used[256] = {};
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
        if (held_[i] != shown_[i]) used[held_[i]] = true;
      }
    }
    for (int c = 0; c < 256 && transparent == NO_TRANSPARENT_COLOR; ++c) {
      if (!used[c]) transparent = c;
    }
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::size_t i = static_cast<std::size_t>(top + y) * width_ + left + x;
      rows_[static_cast<std::size_t>(y) * w + x] =
          transparent != NO_TRANSPARENT_COLOR && held_[i] == shown_[i] ? static_cast<uint8_t>(transparent) : held_[i];
    }
  }
  // DISPOSE_DO_NOT keeps the earlier picture in place, which the transparent pixels and the area
  // outside the rectangle rely on.
  GraphicsControlBlock control{DISPOSE_DO_NOT, false, static_cast<int>(first), transparent};
  GifByteType extension[4];
  EGifGCBToExtension(&control, extension);
  // A local map holds for one image only, so it is written again for each frame whose palette
  // differs from the file's own.
  ColorMapObject* local = heldDac_ != globalDac_ ? MapOf(heldDac_) : nullptr;
  bool ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK &&
            EGifPutImageDesc(gif, left, top, w, h, false, local) == GIF_OK;
  if (local != nullptr) GifFreeMapObject(local);
  for (int y = 0; ok && y < h; ++y) ok = EGifPutLine(gif, &rows_[static_cast<std::size_t>(y) * w], w) == GIF_OK;
  if (!ok) {
    Abandon();
    return false;
  }
  shown_ = held_;
  shownDac_ = heldDac_;
  ++frames_;
  // A delay of 70000 is written as 65535 and then 4465. The second call finds held_ equal to
  // shown_ and writes a single transparent pixel.
  return delay <= kMaxDelay || Emit(delay - kMaxDelay);
#else
  (void)delay;
  return false;
#endif
}

}  // namespace pc::frontend
