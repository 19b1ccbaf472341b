// The VGA registers: the DAC (0x3C7-0x3C9), the input status register (0x3DA)
// with a 70 Hz frame, and the CRT controller (0x3D4/0x3D5).
#include "zelmora/platform/pc/machine.h"
#include "zelmora/platform/platform.h"

namespace pc::detail {
namespace {

// Emulates the VGA ports as a small state machine behind PortIn and PortOut, all of it kept in the
// shared Machine. A program first writes an index port and then moves data through the matching
// data port; the DAC steps on by itself after each triple, while the CRT controller index stays
// put. The input status is worked out afresh at each read from the frontend's clock and a read
// counter. Ports not handled here go on to the speaker code.
constexpr uint16_t kDacReadIndex = 0x3C7, kDacWriteIndex = 0x3C8, kDacData = 0x3C9;
constexpr uint16_t kInputStatus = 0x3DA, kCrtcIndex = 0x3D4, kCrtcData = 0x3D5;

// One frame of 449 lines at 70 Hz: 400 shown, then the vertical blanking, with
// the retrace pulse in lines 412 and 413.
constexpr uint64_t kLinesPerFrame = 449, kShownLines = 400, kRetraceFirst = 412, kRetraceEnd = 414;
// Outside the vertical blanking the last 3 of every 10 reads show a horizontal
// blanking, far fewer in a row than the 22 that tell a vertical one.
constexpr uint64_t kReadsPerLine = 10, kBlankReadsPerLine = 3;

using CrtcTable = std::array<uint8_t, 25>;
constexpr CrtcTable kText = {0x5F, 0x4F, 0x50, 0x82, 0x55, 0x81, 0xBF, 0x1F, 0x00, 0x4F, 0x0D, 0x0E, 0x00,
                             0x00, 0x00, 0x00, 0x9C, 0x8E, 0x8F, 0x28, 0x1F, 0x96, 0xB9, 0xA3, 0xFF};
constexpr CrtcTable kMode13 = {0x5F, 0x4F, 0x50, 0x82, 0x54, 0x80, 0xBF, 0x1F, 0x00, 0x41, 0x00, 0x00, 0x00,
                               0x00, 0x00, 0x00, 0x9C, 0x8E, 0x8F, 0x28, 0x40, 0x96, 0xB9, 0xA3, 0xFF};
constexpr CrtcTable k640x400 = {0x5F, 0x4F, 0x50, 0x82, 0x54, 0x80, 0xBF, 0x1F, 0x00, 0x40, 0x00, 0x00, 0x00,
                                0x00, 0x00, 0x00, 0x9C, 0x8E, 0x8F, 0x50, 0x00, 0x96, 0xB9, 0xE3, 0xFF};
constexpr CrtcTable k640x480 = {0x5F, 0x4F, 0x50, 0x82, 0x54, 0x80, 0x0B, 0x3E, 0x00, 0x40, 0x00, 0x00, 0x00,
                                0x00, 0x00, 0x00, 0xEA, 0x8C, 0xDF, 0x50, 0x00, 0xE7, 0x04, 0xE3, 0xFF};

uint8_t InputStatus(Machine& m) {
  Frontend* frontend = CurrentFrontend();
  frontend->OnPoll(Poll::Status);
  const uint64_t reads = m.video.statusReads++;
  const uint64_t phase = (frontend->NowMicros() * 70) % 1000000;  // millionths of a frame
  const uint64_t line = phase * kLinesPerFrame / 1000000;
  if (line >= kShownLines) return line >= kRetraceFirst && line < kRetraceEnd ? 0x09 : 0x01;
  return reads % kReadsPerLine >= kReadsPerLine - kBlankReadsPerLine ? 0x01 : 0x00;
}

uint8_t DacRead(DacState& dac) {
  const uint8_t value = dac.entries[3 * dac.readIndex + dac.readComponent];
  if (++dac.readComponent == 3) {
    dac.readComponent = 0;
    ++dac.readIndex;
  }
  return value;
}

// A colour reaches the table only with its third byte, so no reader sees a half-written entry.
// With write index 5, the third byte fills entries 15 to 17 and moves the index on.
void DacWrite(DacState& dac, uint8_t value) {
  dac.latch[dac.writeComponent] = value & 0x3F;
  if (++dac.writeComponent < 3) return;
  for (int c = 0; c < 3; ++c) dac.entries[3 * dac.writeIndex + c] = dac.latch[c];
  dac.writeComponent = 0;
  ++dac.writeIndex;
  ++dac.generation;
}

}  // namespace

// Replaces all 25 registers, dropping what the program stored through 0x3D5, so the mode must be
// set before the call.
void LoadCrtc(Machine& m) {
  switch (m.video.mode) {
    case 0x13: m.video.crtc = kMode13; break;
    case 0x100: m.video.crtc = k640x400; break;
    case 0x101: m.video.crtc = k640x480; break;
    default: m.video.crtc = kText; break;
  }
}

}  // namespace pc::detail

namespace platform {

uint8_t PortIn(uint16_t port) {
  pc::detail::Machine& m = pc::detail::M();
  using namespace pc::detail;
  switch (port) {
    case kDacReadIndex: return m.dac.readMode ? 0x03 : 0x00;
    case kDacWriteIndex: return m.dac.writeIndex;
    case kDacData: return DacRead(m.dac);
    case kInputStatus: return InputStatus(m);
    case kCrtcIndex: return m.video.crtcIndex;
    // An index of 25 or more reads as 0xFF, and PortOut drops writes to it.
    case kCrtcData: return m.video.crtcIndex < m.video.crtc.size() ? m.video.crtc[m.video.crtcIndex] : 0xFF;
    default: return SpeakerPortIn(port);
  }
}

void PortOut(uint16_t port, uint8_t value) {
  pc::detail::Machine& m = pc::detail::M();
  using namespace pc::detail;
  switch (port) {
    case kDacReadIndex:
      m.dac.readIndex = value;
      m.dac.readComponent = 0;
      m.dac.readMode = true;
      break;
    case kDacWriteIndex:
      m.dac.writeIndex = value;
      // Starting over at component 0 abandons an unfinished triple in the latch.
      m.dac.writeComponent = 0;
      m.dac.readMode = false;
      break;
    case kDacData: DacWrite(m.dac, value); break;
    case kCrtcIndex: m.video.crtcIndex = value; break;
    case kCrtcData:
      if (m.video.crtcIndex < m.video.crtc.size()) m.video.crtc[m.video.crtcIndex] = value;
      break;
    default: SpeakerPortOut(m, port, value); break;
  }
}

}  // namespace platform

namespace pc {

const uint8_t* Dac() { return detail::M().dac.entries.data(); }

// Rises once per completed triple, even when the colour is unchanged.
uint32_t DacGeneration() { return detail::M().dac.generation; }

}  // namespace pc
