// The BIOS services a DOS program calls beside the library's: the video BIOS's
// cursor, mode query and DAC functions, VESA 4F00h and 4F03h, the keyboard
// (interrupt 0x16) and the tick count (0x1A); and the answer to everything else.
#include <cstdio>
#include <cstring>
#include <set>

#include "zelmora/platform/pc/machine.h"
#include "zelmora/platform/platform.h"

namespace pc::detail {
namespace {

constexpr uint16_t kZeroFlag = 0x40;

void Put16(uint8_t* block, int at, uint16_t value) {
  block[at] = static_cast<uint8_t>(value);
  block[at + 1] = static_cast<uint8_t>(value >> 8);
}

uint8_t High(uint16_t word) { return static_cast<uint8_t>(word >> 8); }
uint8_t Low(uint16_t word) { return static_cast<uint8_t>(word); }
uint16_t Word(uint8_t high, uint8_t low) { return static_cast<uint16_t>(high << 8 | low); }

// 10h AX=10xxh: the DAC registers one at a time (BX, DH red, CH green, CL blue) or
// as a table of CX entries from BX at ES:DX.
void DacFunction(Machine& m, RegisterBlock& regs, void* esdi) {
  DacState& dac = m.dac;
  const uint16_t first = regs.bx & 0xFF;
  switch (Low(regs.ax)) {
    case 0x10:
      dac.entries[3 * first] = High(regs.dx) & 0x3F;
      dac.entries[3 * first + 1] = High(regs.cx) & 0x3F;
      dac.entries[3 * first + 2] = Low(regs.cx) & 0x3F;
      ++dac.generation;
      return;
    case 0x15:
      regs.dx = Word(dac.entries[3 * first], Low(regs.dx));
      regs.cx = Word(dac.entries[3 * first + 1], dac.entries[3 * first + 2]);
      return;
    case 0x12:
    case 0x17: {
      auto* table = static_cast<uint8_t*>(esdi != nullptr ? esdi : Resolve(regs.es, regs.dx));
      const bool set = Low(regs.ax) == 0x12;
      for (uint32_t i = 0; i < regs.cx && first + i < 256; ++i) {
        for (uint32_t c = 0; c < 3; ++c) {
          uint8_t& entry = dac.entries[3 * (first + i) + c];
          if (set) entry = table[3 * i + c] & 0x3F;
          else table[3 * i + c] = entry;
        }
      }
      if (set) ++dac.generation;
      return;
    }
    default: Unsupported(0x10, regs.ax); return;
  }
}

// A keystroke as the BIOS gives it in AX: scan code high, character low.
uint16_t KeyWord(const Keystroke& key) { return Word(key.scan, key.character); }

}  // namespace

void Unsupported(uint8_t vector, uint16_t function) {
  static std::set<uint32_t> named;
  if (!named.insert(uint32_t{vector} << 16 | function).second) return;
  std::fflush(stdout);
  std::fprintf(stderr, "zelmora: interrupt %02Xh function %04Xh is not emulated; it returns as the BIOS does for an unknown one\n",
               vector, function);
}

void VideoBios(Machine& m, RegisterBlock& regs, void* esdi) {
  switch (High(regs.ax)) {
    case 0x02:
      biosData.cursorRow = High(regs.dx);
      biosData.cursorColumn = Low(regs.dx);
      return;
    case 0x03:
      regs.dx = Word(biosData.cursorRow, biosData.cursorColumn);
      regs.cx = 0x0607;
      return;
    case 0x0F: {
      const uint16_t mode = m.video.mode;
      regs.ax = Word(mode == 0x13 ? 40 : 80, mode <= 0xFF ? static_cast<uint8_t>(mode) : 0xFF);
      regs.bx = Low(regs.bx);  // BH: page 0
      return;
    }
    case 0x10: DacFunction(m, regs, esdi); return;
    default: Unsupported(0x10, High(regs.ax)); return;
  }
}

void VesaInformation(Machine& m, RegisterBlock& regs, void* esdi) {
  if (regs.ax == 0x4F03) {
    regs.bx = m.video.mode;
    regs.ax = 0x004F;
    return;
  }
  // 4F00h: a 1.2 information block; its mode list and maker's name inside it.
  auto* block = static_cast<uint8_t*>(esdi != nullptr ? esdi : Resolve(regs.es, regs.di));
  std::memset(block, 0, 256);
  std::memcpy(block, "VESA", 4);
  Put16(block, 0x04, 0x0102);
  static constexpr char kMaker[] = "ZELMORA PC";
  std::memcpy(block + 0x40, kMaker, sizeof kMaker);
  Put16(block, 0x06, static_cast<uint16_t>(regs.di + 0x40));
  Put16(block, 0x08, regs.es);
  int at = 0x20;
  for (const uint16_t mode : {uint16_t{0x100}, uint16_t{0x101}}) {
    if (CardHasMode(m, mode)) {
      Put16(block, at, mode);
      at += 2;
    }
  }
  Put16(block, at, 0xFFFF);
  Put16(block, 0x0E, static_cast<uint16_t>(regs.di + 0x20));
  Put16(block, 0x10, regs.es);
  Put16(block, 0x12, static_cast<uint16_t>(m.config.card.memoryBytes / 65536));
  regs.ax = 0x004F;
}

void KeyboardInterrupt(RegisterBlock& regs) {
  Machine& m = M();
  Keyboard& keyboard = m.keyboard;
  switch (High(regs.ax)) {
    case 0x00:
    case 0x10: {
      Count(0x16, 0x00);
      Frontend* frontend = CurrentFrontend();
      frontend->OnPoll(Poll::KeyRead);
      if (keyboard.pendingScan >= 0) {
        // The rest of an extended key whose 0 a character read took.
        regs.ax = Word(static_cast<uint8_t>(keyboard.pendingScan), 0);
        keyboard.pendingScan = -1;
        return;
      }
      while (keyboard.count == 0) frontend->OnPoll(Poll::KeyRead);
      regs.ax = KeyWord(keyboard.ring[static_cast<std::size_t>(keyboard.head)]);
      keyboard.head = (keyboard.head + 1) % static_cast<int>(keyboard.ring.size());
      --keyboard.count;
      frontend->OnKeyTaken();
      return;
    }
    case 0x01:
    case 0x11:
      Count(0x16, 0x01);
      CurrentFrontend()->OnPoll(Poll::KeyCheck);
      if (keyboard.pendingScan >= 0) {
        regs.ax = Word(static_cast<uint8_t>(keyboard.pendingScan), 0);
        regs.flags &= static_cast<uint16_t>(~kZeroFlag);
      } else if (keyboard.count > 0) {
        regs.ax = KeyWord(keyboard.ring[static_cast<std::size_t>(keyboard.head)]);
        regs.flags &= static_cast<uint16_t>(~kZeroFlag);
      } else {
        regs.flags |= kZeroFlag;
      }
      return;
    case 0x02:
    case 0x12:
      regs.ax = Word(High(regs.ax), 0);  // no shift, control or lock key held
      return;
    default:
      Unsupported(0x16, High(regs.ax));
      return;
  }
}

void TimeInterrupt(RegisterBlock& regs) {
  if (High(regs.ax) != 0x00) {
    Unsupported(0x1A, High(regs.ax));
    return;
  }
  Count(0x1A, 0x00);
  const uint32_t ticks = TicksSinceMidnight();
  regs.cx = static_cast<uint16_t>(ticks >> 16);
  regs.dx = static_cast<uint16_t>(ticks);
  regs.ax = 0;  // AL: no midnight passed since the last read
}

}  // namespace pc::detail
