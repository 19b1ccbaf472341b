// I/O ports, the delay, the speaker through the timer's ports, the date and time
// through DOS, and random(n) on the PC's generator.
#include "dos/layer.h"
#include "zelmora/platform/platform.h"

#include <dos.h>

namespace zelmora::dos {
namespace {

constexpr uint32_t kTimerHz = 1193182;

RegisterBlock Dos(uint8_t function) { return CallFunction(0x21, function); }

}  // namespace
}  // namespace zelmora::dos

extern "C" {

// Ports touch no memory: a retrace loop of status reads leaves real-mode memory alone.
unsigned char inportb(unsigned port) { return platform::PortIn(static_cast<uint16_t>(port)); }

void outportb(unsigned port, unsigned char value) { platform::PortOut(static_cast<uint16_t>(port), value); }

int inport(unsigned port) {
  const unsigned low = inportb(port);
  return static_cast<int>(low | unsigned{inportb(port + 1)} << 8);
}

void outport(unsigned port, int value) {
  outportb(port, static_cast<unsigned char>(value));
  outportb(port + 1, static_cast<unsigned char>(value >> 8));
}

int inp(unsigned port) { return inportb(port); }

int outp(unsigned port, int value) {
  outportb(port, static_cast<unsigned char>(value));
  return value & 0xFF;
}

unsigned inpw(unsigned port) { return static_cast<unsigned>(inport(port)) & 0xFFFF; }

unsigned outpw(unsigned port, unsigned value) {
  outport(port, static_cast<int>(value));
  return value & 0xFFFF;
}

void delay(unsigned milliseconds) {
  platform::RealModeSync();
  platform::Delay(static_cast<uint16_t>(milliseconds > 0xFFFF ? 0xFFFF : milliseconds));
}

// As the DOS compilers did it: channel 2 of the timer at the tone's divisor, both gates of port 61h open.
void sound(unsigned frequency) {
  if (frequency == 0) return;
  const uint32_t divisor = zelmora::dos::kTimerHz / frequency;
  outportb(0x43, 0xB6);
  outportb(0x42, static_cast<unsigned char>(divisor));
  outportb(0x42, static_cast<unsigned char>(divisor >> 8));
  outportb(0x61, static_cast<unsigned char>(inportb(0x61) | 3));
}

void nosound(void) { outportb(0x61, static_cast<unsigned char>(inportb(0x61) & ~3)); }

void gettime(struct time* timep) {
  const RegisterBlock regs = zelmora::dos::Dos(0x2C);
  timep->ti_hour = static_cast<unsigned char>(regs.cx >> 8);
  timep->ti_min = static_cast<unsigned char>(regs.cx);
  timep->ti_sec = static_cast<unsigned char>(regs.dx >> 8);
  timep->ti_hund = static_cast<unsigned char>(regs.dx);
}

void _dos_gettime(struct dostime_t* timep) {
  const RegisterBlock regs = zelmora::dos::Dos(0x2C);
  timep->hour = static_cast<unsigned char>(regs.cx >> 8);
  timep->minute = static_cast<unsigned char>(regs.cx);
  timep->second = static_cast<unsigned char>(regs.dx >> 8);
  timep->hsecond = static_cast<unsigned char>(regs.dx);
}

void zelmora_getdate(struct date* datep) {
  const RegisterBlock regs = zelmora::dos::Dos(0x2A);
  datep->da_year = regs.cx;
  datep->da_mon = static_cast<char>(regs.dx >> 8);
  datep->da_day = static_cast<char>(regs.dx);
}

void _dos_getdate(struct dosdate_t* datep) {
  const RegisterBlock regs = zelmora::dos::Dos(0x2A);
  datep->year = regs.cx;
  datep->month = static_cast<unsigned char>(regs.dx >> 8);
  datep->day = static_cast<unsigned char>(regs.dx);
  datep->dayofweek = static_cast<unsigned char>(regs.ax);
}

// 0 to n-1: the generator's 15 bits scaled, so that small n take its high bits.
int zelmora_random(int n) { return static_cast<int>(static_cast<long>(platform::Rand()) * n / 32768); }

void zelmora_randomize(void) {
  platform::SeedRand(zelmora::dos::BiosTicks());
}

}  // extern "C"
