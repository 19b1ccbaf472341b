// DOS (interrupt 0x21): character and string output, date, time, version and
// exit; and the CD-ROM extension's installation check (interrupt 0x2F, AX = 1500h).
#include <cstring>

#include "zelmora/platform/pc/machine.h"
#include "zelmora/platform/platform.h"

namespace pc::detail {
namespace {

// The emulated PC's calendar starts on Monday 1 January 1996 at its power-on midnight.
constexpr int kFirstYear = 1996;

bool Leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// AH=2Ah: CX year, DH month, DL day, AL day of the week (0 Sunday).
void GetDate(RegisterBlock& regs) {
  uint64_t days = ClockMicros() / (24ull * 60 * 60 * 1000000);
  const auto weekday = static_cast<uint8_t>((1 + days) % 7);
  int year = kFirstYear;
  while (days >= static_cast<uint64_t>(Leap(year) ? 366 : 365)) days -= Leap(year++) ? 366 : 365;
  const int lengths[12] = {31, Leap(year) ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int month = 0;
  while (days >= static_cast<uint64_t>(lengths[month])) days -= static_cast<uint64_t>(lengths[month++]);
  regs.cx = static_cast<uint16_t>(year);
  regs.dx = static_cast<uint16_t>((month + 1) << 8 | (days + 1));
  regs.ax = static_cast<uint16_t>((regs.ax & 0xFF00) | weekday);
}

}  // namespace

void DosInterrupt(RegisterBlock& regs) {
  const uint8_t ah = static_cast<uint8_t>(regs.ax >> 8);
  if (ah == 0x2C) {
    // Counted by the time of day itself. CH hour, CL minute, DH second, DL hundredths.
    const platform::TimeOfDay time = platform::GetTimeOfDay();
    regs.cx = static_cast<uint16_t>(time.hour << 8 | time.minute);
    regs.dx = static_cast<uint16_t>(time.second << 8 | time.hundredths);
    return;
  }
  Count(0x21, ah);
  switch (ah) {
    case 0x02: {
      const char c = static_cast<char>(regs.dx);
      platform::ConsoleWrite(&c, 1);
      regs.ax = static_cast<uint16_t>(0x0200 | (regs.dx & 0xFF));
      return;
    }
    case 0x09: {
      const auto* text = static_cast<const char*>(Resolve(regs.ds, regs.dx));
      const void* end = std::memchr(text, '$', 65536 - std::size_t{regs.dx});
      const std::size_t length = end != nullptr ? static_cast<std::size_t>(static_cast<const char*>(end) - text) : 0;
      platform::ConsoleWrite(text, length);
      regs.ax = 0x0924;
      return;
    }
    case 0x2A: GetDate(regs); return;
    case 0x30: {
      const MachineConfig& config = M().config;
      regs.ax = static_cast<uint16_t>((config.dosMinor << 8) | config.dosMajor);
      regs.bx = static_cast<uint16_t>(config.dosOem << 8);
      regs.cx = 0;
      return;
    }
    case 0x4C: platform::Exit(regs.ax & 0xFF);
    default:
      Unsupported(0x21, ah);
      regs.ax &= 0xFF00;  // AL 0: what DOS answers for a function it does not know
      return;
  }
}

void MultiplexInterrupt(RegisterBlock& regs) {
  Count(0x2F, regs.ax);
  if (regs.ax != 0x1500) {
    Unsupported(0x2F, regs.ax);
    return;
  }
  const MachineConfig& config = M().config;
  if (config.cdromCount == 0) return;  // no extension: the registers come back as they went
  regs.bx = config.cdromCount;
  regs.cx = config.cdromFirst;
}

}  // namespace pc::detail
