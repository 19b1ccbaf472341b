// The BIOS data area at 0040:0000 (keyboard buffer, video mode, cursor, tick
// count) and the text screen at B800:0000, which the teletype writes as the BIOS does.
#include <cstring>

#include "zelmora/platform/pc/machine.h"
#include "zelmora/platform/platform.h"

namespace pc::detail {
namespace {

constexpr uint32_t kBios = 0x400;
constexpr uint32_t kText = 0xB8000;
constexpr int kColumns = 80, kRows = 25;
constexpr uint8_t kAttribute = 0x07;  // light grey on black
constexpr uint16_t kRingStart = 0x1E, kRingEnd = 0x3E;
constexpr int kRingSlots = 16;

void Put16(uint8_t* at, uint16_t value) {
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
}

uint16_t Get16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }

uint8_t* Bios() { return LowMemory() + kBios; }

uint16_t SlotOffset(int slot) { return static_cast<uint16_t>(kRingStart + 2 * (slot % kRingSlots)); }

// A head or tail the program stored: its slot, or -1 when it points outside the ring.
int SlotOf(uint16_t offset) {
  if (offset < kRingStart || offset >= kRingEnd || (offset & 1) != 0) return -1;
  return (offset - kRingStart) / 2;
}

uint8_t* Cell(int column, int row) { return LowMemory() + kText + 2 * (row * kColumns + column); }

void ScrollUp() {
  uint8_t* screen = Cell(0, 0);
  std::memmove(screen, screen + 2 * kColumns, 2 * kColumns * (kRows - 1));
  for (int column = 0; column < kColumns; ++column) {
    uint8_t* cell = Cell(column, kRows - 1);
    cell[0] = ' ';
    cell[1] = kAttribute;
  }
}

}  // namespace

void PublishBiosData(Machine& m) {
  uint8_t* bios = Bios();
  const Keyboard& keyboard = m.keyboard;
  // The BIOS ring keeps one slot free, so a full buffer of 16 shows 15 here.
  const int shown = keyboard.count < kRingSlots ? keyboard.count : kRingSlots - 1;
  // Only the slots that hold keys: a free one may hold what the program is stuffing in.
  for (int i = 0; i < shown; ++i) {
    const int slot = (keyboard.head + i) % kRingSlots;
    const Keystroke key = keyboard.ring[static_cast<std::size_t>(slot)];
    Put16(bios + SlotOffset(slot), static_cast<uint16_t>(key.scan << 8 | key.character));
  }
  biosData.head = SlotOffset(keyboard.head);
  biosData.tail = SlotOffset(keyboard.head + shown);
  Put16(bios + 0x1A, biosData.head);
  Put16(bios + 0x1C, biosData.tail);
  Put16(bios + 0x80, kRingStart);
  Put16(bios + 0x82, kRingEnd);
  const uint16_t mode = m.video.mode;
  bios[0x49] = mode <= 0xFF ? static_cast<uint8_t>(mode) : 0xFF;
  Put16(bios + 0x4A, mode == 0x13 ? 40 : 80);
  bios[0x50] = biosData.cursorColumn;
  bios[0x51] = biosData.cursorRow;
  bios[0x62] = 0;
  Put16(bios + 0x63, 0x3D4);
  bios[0x84] = kRows - 1;
  const uint32_t ticks = TicksSinceMidnight();
  Put16(bios + 0x6C, static_cast<uint16_t>(ticks));
  Put16(bios + 0x6E, static_cast<uint16_t>(ticks >> 16));
}

void PowerOnBiosData() {
  // What the area holds now is no store of the program's: it was the last machine's.
  const uint8_t* bios = Bios();
  biosData.head = Get16(bios + 0x1A);
  biosData.tail = Get16(bios + 0x1C);
  TextScreenClear();
}

void AbsorbBiosData(Machine& m) {
  const uint8_t* bios = Bios();
  Keyboard& keyboard = m.keyboard;
  const int head = SlotOf(Get16(bios + 0x1A));
  if (Get16(bios + 0x1A) != biosData.head && head >= 0) {
    // Keys taken by moving the head, as a program flushes the buffer.
    const int taken = (head - keyboard.head + kRingSlots) % kRingSlots;
    const int dropped = taken < keyboard.count ? taken : keyboard.count;
    keyboard.head = (keyboard.head + dropped) % kRingSlots;
    keyboard.count -= dropped;
  }
  const int tail = SlotOf(Get16(bios + 0x1C));
  if (Get16(bios + 0x1C) != biosData.tail && tail >= 0) {
    // Keys put in by moving the tail, as a program stuffs the buffer.
    const int from = (keyboard.head + keyboard.count) % kRingSlots;
    const int added = (tail - from + kRingSlots) % kRingSlots;
    for (int i = 0; i < added && keyboard.count < kRingSlots - 1; ++i) {
      const int slot = (from + i) % kRingSlots;
      const uint16_t word = Get16(bios + SlotOffset(slot));
      keyboard.ring[static_cast<std::size_t>(slot)] = {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8)};
      ++keyboard.count;
    }
  }
}

uint32_t TicksSinceMidnight() {
  // The timer's 1,193,182 Hz divided by 65,536: 18.2 ticks a second, 1,573,040 a day.
  const uint64_t micros = ClockMicros() % (24ull * 60 * 60 * 1000000);
  return static_cast<uint32_t>(micros * 1193182 / (65536ull * 1000000));
}

void TextScreenClear() {
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      uint8_t* cell = Cell(column, row);
      cell[0] = ' ';
      cell[1] = kAttribute;
    }
  }
  biosData.cursorColumn = 0;
  biosData.cursorRow = 0;
}

void TextScreenWrite(const char* text, std::size_t length) {
  BiosData& bios = biosData;
  for (std::size_t i = 0; i < length; ++i) {
    const auto c = static_cast<uint8_t>(text[i]);
    if (c == '\r') {
      bios.cursorColumn = 0;
    } else if (c == '\n') {
      ++bios.cursorRow;
    } else if (c == '\b') {
      if (bios.cursorColumn > 0) --bios.cursorColumn;
    } else if (c == '\a') {
      continue;
    } else if (c == '\t') {
      bios.cursorColumn = static_cast<uint8_t>((bios.cursorColumn / 8 + 1) * 8);
    } else {
      if (bios.cursorColumn >= kColumns) {
        bios.cursorColumn = 0;
        ++bios.cursorRow;
      }
      if (bios.cursorRow >= kRows) {
        ScrollUp();
        bios.cursorRow = kRows - 1;
      }
      uint8_t* cell = Cell(bios.cursorColumn, bios.cursorRow);
      cell[0] = c;
      cell[1] = bios.attribute;
      ++bios.cursorColumn;
      continue;
    }
    // Line feed on the last row scrolls; a tab past the row starts the next one.
    if (bios.cursorColumn >= kColumns && c == '\t') {
      bios.cursorColumn = 0;
      ++bios.cursorRow;
    }
    if (bios.cursorRow >= kRows) {
      ScrollUp();
      bios.cursorRow = kRows - 1;
    }
  }
}

}  // namespace pc::detail
