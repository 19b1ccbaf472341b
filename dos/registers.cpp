// Registers and software interrupts: int86 and its kin hand the registers to the
// machine's interrupt services and back, the segment registers turning far
// pointers into the program's buffers.
#include "dos/layer.h"
#include "zelmora/platform/platform.h"

#include <dos.h>

// geninterrupt takes its input registers from here and leaves the results in the same place.
union REGS zelmora_pseudo_regs;
struct SREGS zelmora_pseudo_sregs;

namespace zelmora::dos {
namespace {

constexpr uint16_t kCarry = 0x0001;

// BP and the flags are not copied and enter the interrupt as 0; geninterrupt fills in the flags
// itself afterwards.
RegisterBlock Block(const union REGS& in, uint16_t ds, uint16_t es) {
  RegisterBlock regs{};
  regs.ax = in.x.ax;
  regs.bx = in.x.bx;
  regs.cx = in.x.cx;
  regs.dx = in.x.dx;
  regs.si = in.x.si;
  regs.di = in.x.di;
  regs.ds = ds;
  regs.es = es;
  return regs;
}

void Out(const RegisterBlock& regs, union REGS& out) {
  out.x.ax = regs.ax;
  out.x.bx = regs.bx;
  out.x.cx = regs.cx;
  out.x.dx = regs.dx;
  out.x.si = regs.si;
  out.x.di = regs.di;
  out.x.flags = regs.flags;
  // The carry is bit 0, so cflag is exactly 0 or 1; many DOS calls report an error through it.
  out.x.cflag = regs.flags & kCarry;
}

// The input is copied in full before anything is written to out, so one union may serve as both,
// as in int86(0x10, &r, &r).
int Call(int intno, union REGS* in, union REGS* out, struct SREGS* segments) {
  const uint16_t data = DataSegment();
  // Without segments, DS and ES both get the segment last recorded by FP_SEG or FP_OFF. A call
  // with buffers in two different segments needs the forms that take SREGS.
  RegisterBlock regs = Block(*in, segments != nullptr ? segments->ds : data, segments != nullptr ? segments->es : data);
  Interrupt(static_cast<uint8_t>(intno), regs);
  Out(regs, *out);
  // Only DS and ES come back; the other members of SREGS keep their values.
  if (segments != nullptr) {
    segments->ds = regs.ds;
    segments->es = regs.es;
  }
  return regs.ax;
}

}  // namespace

// The first sync lets the service see what the program stored directly in real-mode memory; the
// second lets the program see what the service changed.
void Interrupt(uint8_t vector, RegisterBlock& regs) {
  platform::RealModeSync();
  platform::Interrupt(vector, regs);
  platform::RealModeSync();
}

}  // namespace zelmora::dos

extern "C" {

int int86(int intno, union REGS* inregs, union REGS* outregs) {
  return zelmora::dos::Call(intno, inregs, outregs, nullptr);
}

int int86x(int intno, union REGS* inregs, union REGS* outregs, struct SREGS* segregs) {
  return zelmora::dos::Call(intno, inregs, outregs, segregs);
}

int intdos(union REGS* inregs, union REGS* outregs) { return zelmora::dos::Call(0x21, inregs, outregs, nullptr); }

int intdosx(union REGS* inregs, union REGS* outregs, struct SREGS* segregs) {
  return zelmora::dos::Call(0x21, inregs, outregs, segregs);
}

// Unlike int86, this passes BP and the flags in as well as out, and the segments come from the
// caller's block, not from the recorded data segment.
void intr(int intno, struct REGPACK* preg) {
  RegisterBlock regs{preg->r_ax, preg->r_bx, preg->r_cx, preg->r_dx, preg->r_bp,
                     preg->r_si, preg->r_di, preg->r_ds, preg->r_es, preg->r_flags};
  zelmora::dos::Interrupt(static_cast<uint8_t>(intno), regs);
  *preg = {regs.ax, regs.bx, regs.cx, regs.dx, regs.bp, regs.si, regs.di, regs.ds, regs.es, regs.flags};
}

void geninterrupt(int intno) {
  union REGS& pseudo = zelmora_pseudo_regs;
  // DS and ES are the pseudo registers' own values, so the program must set them before a call
  // that uses them.
  RegisterBlock regs = zelmora::dos::Block(pseudo, _DS, _ES);
  regs.flags = pseudo.x.flags;
  zelmora::dos::Interrupt(static_cast<uint8_t>(intno), regs);
  zelmora::dos::Out(regs, pseudo);
  _DS = regs.ds;
  _ES = regs.es;
}

void segread(struct SREGS* segp) {
  // All four registers get the one recorded segment, which is 0 if no far pointer was taken yet.
  const uint16_t data = zelmora::dos::DataSegment();
  *segp = {data, data, data, data};
}

}  // extern "C"
