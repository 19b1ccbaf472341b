/* A DOS-style program built as C, against the DOS headers alone: what each of its
   routines leaves is checked by the tests beside it. */
#include <alloc.h>
#include <bios.h>
#include <conio.h>
#include <dos.h>
#include <mem.h>

#include "program.h"

/* Mode 101h through int86, then a pixel on each of the five banks through a far
   pointer made once, moving window A with 4F05h itself. */
int dosc_fill_banks(void) {
  union REGS r;
  unsigned char far *screen = (unsigned char far *)MK_FP(0xA000, 0);
  unsigned bank;
  r.x.ax = 0x4F02;
  r.x.bx = 0x0101;
  int86(0x10, &r, &r);
  if (r.x.ax != 0x004F) return -1;
  for (bank = 0; bank < 5; bank++) {
    r.x.ax = 0x4F05;
    r.x.bx = 0;
    r.x.dx = bank;
    int86(0x10, &r, &r);
    screen[bank * 3] = (unsigned char)(0x40 + bank);
  }
  return 0;
}

/* Palette entry `index` through the DAC ports, read back the same way. */
long dosc_dac_round_trip(int index, int red, int green, int blue) {
  long seen;
  outportb(0x3C8, (unsigned char)index);
  outportb(0x3C9, (unsigned char)red);
  outportb(0x3C9, (unsigned char)green);
  outportb(0x3C9, (unsigned char)blue);
  outportb(0x3C7, (unsigned char)index);
  seen = (long)inportb(0x3C9) << 16;
  seen |= (long)inportb(0x3C9) << 8;
  seen |= inportb(0x3C9);
  return seen;
}

/* The VESA information block into the program's own buffer through ES:DI, then the
   mode list it points at, followed as a far pointer. */
int dosc_vesa_modes(unsigned short *modes, int most) {
  static unsigned char info[256];
  union REGS r;
  struct SREGS s;
  unsigned short far *list;
  int count = 0;
  r.x.ax = 0x4F00;
  s.es = FP_SEG(info);
  r.x.di = FP_OFF(info);
  int86x(0x10, &r, &r, &s);
  if (r.x.ax != 0x004F || memcmp(info, "VESA", 4) != 0) return -1;
  list = (unsigned short far *)MK_FP(*(unsigned short *)(info + 0x10), *(unsigned short *)(info + 0x0E));
  while (count < most && list[count] != 0xFFFF) {
    modes[count] = list[count];
    count++;
  }
  return count;
}

/* Flushes the keyboard buffer the old way, head = tail in the BIOS data area. */
void dosc_flush_keys(void) {
  unsigned short far *head = (unsigned short far *)MK_FP(0x40, 0x1A);
  unsigned short far *tail = (unsigned short far *)MK_FP(0x40, 0x1C);
  *head = *tail;
}

/* The pseudo-registers: the video mode through geninterrupt. */
int dosc_mode_by_geninterrupt(void) {
  _AH = 0x0F;
  geninterrupt(0x10);
  return _AL;
}

/* A far block of `bytes`, filled, what the heap said before and after, then freed. */
unsigned long dosc_far_block(unsigned bytes) {
  unsigned long before = farcoreleft(), during;
  char far *block = (char far *)farmalloc(bytes);
  if (block == NULL) return 0;
  setmem(block, bytes, 0x5A);
  during = farcoreleft();
  farfree(block);
  return before - during;
}

/* Text on the console, in colour, at a place. */
void dosc_text(void) {
  clrscr();
  textcolor(YELLOW);
  textbackground(BLUE);
  gotoxy(10, 5);
  cputs("DOS");
  cprintf(" %d", 42);
}
