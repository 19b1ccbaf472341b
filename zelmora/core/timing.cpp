// Time of day and the waits on the VGA input status register.
#include "zelmora/core/timing.h"

#include "zelmora/core/graphstate.h"
#include "zelmora/platform/platform.h"

namespace {

constexpr uint16_t kInputStatus = 0x3DA;
constexpr uint16_t kCrtcIndex = 0x3D4;
constexpr uint16_t kCrtcData = 0x3D5;
// Reads in a row that must all find the display blanked: longer than any
// horizontal blanking, so only a vertical retrace passes.
constexpr int kRetraceReads = 22;

bool Blanking() { return (platform::PortIn(kInputStatus) & 1) != 0; }

}  // namespace

uint32_t GetHundredths() {
  const platform::TimeOfDay t = platform::GetTimeOfDay();
  return t.hundredths + 100u * t.second + 6000u * t.minute + 360000u * t.hour;
}

void WaitRetrace() {
  if (RetraceSync == 0) return;
  while (Blanking()) {
  }
  for (;;) {
    while (!Blanking()) {
    }
    int reads = 1;
    while (reads < kRetraceReads && Blanking()) ++reads;
    if (reads == kRetraceReads) return;
  }
}

void WaitBlank() {
  while (!Blanking()) {
  }
}

uint8_t ReadCrtc(uint16_t index) {
  platform::PortOut(kCrtcIndex, static_cast<uint8_t>(index));
  return platform::PortIn(kCrtcData);
}
