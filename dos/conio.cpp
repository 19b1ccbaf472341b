// The console routines: keys through the BIOS keyboard, text through the console
// that the front ends show, the cursor and colours through the video BIOS.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "dos/layer.h"
#include "zelmora/platform/platform.h"

#include <conio.h>

namespace zelmora::dos {
namespace {

// At -1 the slot is empty. Character 0 is a valid entry, so tests use >= 0.
int pushedBack = -1;  // ungetch's character, for the next getch
// The current colours, kept here so that textcolor and textbackground can each change their own
// bits and keep the other's.
uint8_t attribute = 0x07;

RegisterBlock Video(uint16_t ax, uint16_t dx = 0) {
  RegisterBlock regs{};
  regs.ax = ax;
  regs.dx = dx;
  Interrupt(0x10, regs);
  return regs;
}

void SetAttribute(uint8_t value) {
  attribute = value;
  platform::ConsoleAttribute(value);
}

}  // namespace
}  // namespace zelmora::dos

extern "C" {

// A pushed-back character counts as a waiting key, since the next getch returns it without reading
// the keyboard.
int kbhit(void) {
  platform::RealModeSync();
  return zelmora::dos::pushedBack >= 0 || platform::KeyAvailable() ? 1 : 0;
}

int getch(void) {
  using zelmora::dos::pushedBack;
  platform::RealModeSync();
  if (pushedBack >= 0) {
    const int c = pushedBack;
    pushedBack = -1;
    return c;
  }
  const int c = platform::ReadKeyNoEcho();
  platform::RealModeSync();
  return c;
}

int getche(void) {
  const int c = getch();
  // A 0 announces an extended key whose code comes with the next read, so it is not echoed.
  if (c != 0) putch(c);
  return c;
}

int ungetch(int ch) {
  // There is room for one character: a second ungetch before a getch fails and leaves the first in
  // place.
  if (zelmora::dos::pushedBack >= 0) return EOF;
  // The mask keeps the stored value in 0..255, so even ungetch(-1) stores 255 and not the empty
  // mark.
  zelmora::dos::pushedBack = ch & 0xFF;
  return ch & 0xFF;
}

int putch(int ch) {
  const char c = static_cast<char>(ch);
  platform::ConsoleWrite(&c, 1);
  return ch & 0xFF;
}

int cputs(const char* text) {
  const std::size_t length = std::strlen(text);
  platform::ConsoleWrite(text, length);
  return length == 0 ? 0 : static_cast<unsigned char>(text[length - 1]);
}

int cprintf(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  const int length = platform::ConsoleVprintf(format, args);
  va_end(args);
  return length;
}

void clrscr(void) { platform::ConsoleClear(); }

void gotoxy(int x, int y) {
  if (x < 1 || x > 80 || y < 1 || y > 25) return;  // outside the screen the cursor stays
  // DH takes the row and DL the column, both from 0: gotoxy(10, 5) passes 0x0409.
  zelmora::dos::Video(0x0200, static_cast<uint16_t>((y - 1) << 8 | (x - 1)));
}

int wherex(void) { return (zelmora::dos::Video(0x0300).dx & 0xFF) + 1; }

int wherey(void) { return (zelmora::dos::Video(0x0300).dx >> 8) + 1; }

void textcolor(int color) {
  // Bits 4 to 6, the background, stay; bit 7, the blink bit, comes from color. From 0x17,
  // textcolor(14) gives 0x1E.
  zelmora::dos::SetAttribute(static_cast<uint8_t>((zelmora::dos::attribute & 0x70) | (color & 0x8F)));
}

void textbackground(int color) {
  // Only three bits of color fit: from 0x07, textbackground(1) gives 0x17, and 8 wraps to 0.
  zelmora::dos::SetAttribute(static_cast<uint8_t>((zelmora::dos::attribute & 0x8F) | ((color & 7) << 4)));
}

}  // extern "C"
