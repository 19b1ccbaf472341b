// An animated GIF of the 8-bit screen: each frame with the DAC's colours of its
// moment, shown as long as the emulated clock says it stayed, a frame like the
// one before merged into it. Only what changed since the last frame is stored.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pc::frontend {

class GifRecorder {
 public:
  GifRecorder() = default;
  ~GifRecorder();  // an open recording is closed at its last frame's time
  GifRecorder(const GifRecorder&) = delete;
  GifRecorder& operator=(const GifRecorder&) = delete;

  static bool Available();  // false in a build without giflib

  // Starts a recording of a width x height screen into `path`; false when the
  // file cannot be made.
  bool Open(const std::string& path, int width, int height);
  bool IsOpen() const { return file_ != nullptr; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::string& Path() const { return path_; }
  int Frames() const { return frames_; }  // frames in the file so far

  // The screen (Width() x Height() index bytes, `dac` 768 bytes of 6-bit
  // components) as it is at `micros` on the emulated clock. False when the
  // file could not take it: the recording is then closed and its file removed.
  bool Add(const uint8_t* pixels, const uint8_t* dac, uint64_t micros);
  // Ends the recording: the last frame stays until `micros`. False when the
  // file is not whole or holds no frame; it is removed then.
  bool Close(uint64_t micros);

 private:
  bool Emit(uint32_t delay);  // the held frame, shown for `delay` hundredths
  void Abandon();

  void* file_ = nullptr;  // the encoder's handle
  std::string path_;
  int width_ = 0, height_ = 0;
  int frames_ = 0;
  uint64_t start_ = 0;       // the first frame's time
  uint64_t lastMicros_ = 0;  // the latest time seen
  bool holding_ = false;     // a frame waits for its delay
  uint64_t heldAt_ = 0;      // in hundredths after the start
  std::vector<uint8_t> held_, heldDac_;    // the frame waiting for its delay
  std::vector<uint8_t> shown_, shownDac_;  // what a viewer shows after the frames written so far
  std::vector<uint8_t> globalDac_;         // the palette of the first frame, the file's own
  std::vector<uint8_t> rows_;              // the rectangle being written
};

}  // namespace pc::frontend
