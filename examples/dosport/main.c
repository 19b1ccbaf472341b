/* dosport: a program in the style of one written for DOS, brought over with
   zelmora::dos. It sets 640 x 480 and its palette itself, through int86 and the
   DAC ports, draws pixels through a far pointer to the video window, moving the
   window from bank to bank with 4F05h, waits for the retrace on 3DAh, reads keys
   with kbhit and getch, and uses the library beside all that for text and figures.

   Build and run it with:   ./dev example dosport */
#include <alloc.h>
#include <conio.h>
#include <dos.h>
#include <mem.h>
#include <stdio.h>

#include <zelmora/zelmora.h>

#define WIDTH 640
#define HEIGHT 480

static unsigned char far *screen;  /* A000:0000, made once */
static int bank = -1;              /* window A's bank, -1 before the first move */
static unsigned granularity = 64;  /* KB per window position, from 4F01h */

static void set_bank(int b) {
  union REGS r;
  if (b == bank) return;
  r.x.ax = 0x4F05;
  r.x.bx = 0;
  r.x.dx = (unsigned short)(b * (64 / granularity));
  int86(0x10, &r, &r);
  bank = b;
}

static void put_pixel(int x, int y, unsigned char colour) {
  unsigned long offset = (unsigned long)y * WIDTH + x;
  set_bank((int)(offset >> 16));
  screen[(unsigned)(offset & 0xFFFF)] = colour;
}

/* Waits for the start of the next vertical retrace. */
static void wait_retrace(void) {
  while (inportb(0x3DA) & 8) {
  }
  while (!(inportb(0x3DA) & 8)) {
  }
}

/* Colours 192..255: a ramp from deep blue to white, written to the DAC in the retrace. */
static void set_ramp(void) {
  int i;
  wait_retrace();
  outportb(0x3C8, 192);
  for (i = 0; i < 64; i++) {
    outportb(0x3C9, (unsigned char)(i / 2));
    outportb(0x3C9, (unsigned char)(i * 3 / 4));
    outportb(0x3C9, (unsigned char)(32 + i / 2));
  }
}

/* Rings around a centre, in the ramp's colours. */
static void draw_rings(int top, int bottom) {
  int x, y;
  for (y = top; y < bottom; y++) {
    for (x = 0; x < WIDTH; x++) {
      long dx = x - WIDTH / 2, dy = (y - HEIGHT / 2) * 2;
      put_pixel(x, y, (unsigned char)(192 + ((dx * dx + dy * dy) / 600) % 64));
    }
  }
}

/* The card's window granularity from the mode information, into our own buffer. */
static int read_mode_info(void) {
  static unsigned char info[256];
  union REGS r;
  struct SREGS s;
  r.x.ax = 0x4F01;
  r.x.cx = 0x101;
  s.es = FP_SEG(info);
  r.x.di = FP_OFF(info);
  int86x(0x10, &r, &r, &s);
  if (r.x.ax != 0x004F) return 0;
  granularity = info[4] | info[5] << 8;
  return granularity != 0;
}

int main(void) {
  union REGS r;
  unsigned char far *row;
  int x, y, key;

  screen = (unsigned char far *)MK_FP(0xA000, 0);
  if (!read_mode_info()) {
    cputs("No 640x480 mode on this card.\r\n");
    return 1;
  }

  /* The title screen, all the program's own: its mode set, palette and pixels. */
  r.x.ax = 0x4F02;
  r.x.bx = 0x101;
  int86(0x10, &r, &r);
  set_ramp();
  draw_rings(0, HEIGHT);
  while (!kbhit()) delay(10);
  getch();

  /* The library takes over the mode; the window the program points at goes on
     following every bank the library moves to. */
  DiagnosticMode = 0;
  SetVideoMode(0x101);
  bank = -1;
  set_ramp();
  draw_rings(240, HEIGHT);

  /* A row built in a far block, then stored through the window. */
  row = (unsigned char far *)farmalloc(WIDTH);
  if (row == NULL) return 1;
  for (x = 0; x < WIDTH; x++) row[x] = (unsigned char)(192 + x * 64 / WIDTH);
  for (y = 224; y < 236; y++) {
    for (x = 0; x < WIDTH; x++) put_pixel(x, y, row[x]);
  }
  farfree(row);

  /* The library's figures and text over the program's pixels. */
  DrawColor = 20;
  Bar(0, 0, WIDTH, 40);
  DrawColor = 0;
  PrintXY(16, 13, "A DOS program, brought over with zelmora::dos");
  DrawColor = 255;
  Rectangle(20, 60, 600, 150);
  PrintXY(40, 80, "Mode, palette and these rings: int86, outportb, MK_FP");
  PrintXY(40, 100, "Bank switches: the program's own 4F05h calls");
  PrintXY(40, 120, "This text and frame: the library, on the same card");
  DrawColor = 36;
  FillCircle(560, 350, 40);

  key = getch();
  if (key == 0) getch();
  SetVideoMode(3);
  cprintf("dosport: ended with key %d\r\n", key);
  return 0;
}
