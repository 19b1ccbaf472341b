// Frames and key waits.
#include "zelmora/platform/frontend/pacing.h"

namespace pc::frontend {

// Computes the wait until the next 70 Hz frame, reports each change of frame once, and tells a
// waiting program from a busy one by how closely its polls follow each other.
uint64_t MicrosToNextFrame(uint64_t micros) {
  const uint64_t next = (FrameAt(micros) + 1) * 1000000 / kFrameHz;
  // The boundary rounds down: at 14285 it is 14285 too, so the result is 0.
  return next > micros ? next - micros : 0;
}

bool FrameTicker::Passed(uint64_t now) {
  const uint64_t frame = FrameAt(now);
  if (frame == frame_) return false;
  frame_ = frame;
  return true;
}

void KeyWait::Poll(pc::Poll what, uint64_t now) {
  const bool keyPoll = what == pc::Poll::KeyCheck || what == pc::Poll::KeyRead || what == pc::Poll::Mouse;
  if (!keyPoll || KeysWaiting() > 0 || now - lastPoll_ > kGapMicros) {
    Changed(now);
  } else if (now - since_ > kAfterMicros) {
    waiting_ = true;
  }
}

void KeyWait::Changed(uint64_t now) {
  since_ = now;
  waiting_ = false;
}

}  // namespace pc::frontend
