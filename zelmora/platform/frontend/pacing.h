// When a front end presents and when it may rest: the card's frames, and the
// rule that tells a program waiting for a key from one at work.
#pragma once
#include <cstdint>

#include "zelmora/platform/pc.h"

namespace pc::frontend {

constexpr uint64_t kFrameHz = 70;  // the VGA's vertical frequency in these modes

constexpr uint64_t FrameAt(uint64_t micros) { return micros * kFrameHz / 1000000; }
uint64_t MicrosToNextFrame(uint64_t micros);  // 0 when one starts at `micros`

// The card's frames as they pass: each counts once, however the polls fall.
class FrameTicker {
 public:
  bool Passed(uint64_t now);  // `now` lies in a frame not seen yet, which Frame() then is
  uint64_t Frame() const { return frame_; }

 private:
  uint64_t frame_ = UINT64_MAX;
};

// A WaitKey loop polls the keyboard (and the mouse) back to back over a still
// picture; once it has done so for a while, the front end may wait for input
// instead of spinning. A program that animates between its polls runs free.
class KeyWait {
 public:
  static constexpr uint64_t kAfterMicros = 50000;  // key polling with nothing else that long is a key wait
  static constexpr uint64_t kGapMicros = 200;      // polls closer than this belong to one waiting loop

  void Poll(pc::Poll what, uint64_t now);  // at the start of each poll
  void Done(uint64_t now) { lastPoll_ = now; }  // at its end: the gap to the next is the program's own time
  void Changed(uint64_t now);  // the picture changed: the program is at work
  bool Waiting() const { return waiting_; }

 private:
  uint64_t lastPoll_ = 0;
  uint64_t since_ = 0;
  bool waiting_ = false;
};

}  // namespace pc::frontend
