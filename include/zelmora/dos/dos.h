/* dos.h: registers and interrupts, far pointers and real-mode memory, ports, the
   clock and the speaker, on the same emulated PC as the library. */
#ifndef ZELMORA_DOS_DOS_H
#define ZELMORA_DOS_DOS_H

/* First: their random() and getdate() are declared before the macros below rename ours. */
#include <stdlib.h>
#include <time.h>

/* Memory models and calling conventions: one flat model here, so they compile away. */
#define far
#define near
#define huge
#define _far
#define _near
#define _huge
#define __far
#define __near
#define __huge
#define interrupt
#define _interrupt
#define __interrupt
#define cdecl
#define _cdecl
#define __cdecl
#define pascal
#define _pascal

#ifdef __cplusplus
extern "C" {
#endif

/* The registers are 16 bits, as on the 8086: h.al is the low byte of x.ax. */
struct WORDREGS {
  unsigned short ax, bx, cx, dx, si, di, cflag, flags;
};
struct BYTEREGS {
  unsigned char al, ah, bl, bh, cl, ch, dl, dh;
};
union REGS {
  struct WORDREGS x;
  struct BYTEREGS h;
};
struct SREGS {
  unsigned short es, cs, ss, ds;
};
struct REGPACK {
  unsigned short r_ax, r_bx, r_cx, r_dx, r_bp, r_si, r_di, r_ds, r_es, r_flags;
};

int int86(int intno, union REGS *inregs, union REGS *outregs);
int int86x(int intno, union REGS *inregs, union REGS *outregs, struct SREGS *segregs);
int intdos(union REGS *inregs, union REGS *outregs);
int intdosx(union REGS *inregs, union REGS *outregs, struct SREGS *segregs);
void intr(int intno, struct REGPACK *preg);
void segread(struct SREGS *segp);

/* geninterrupt and the pseudo-registers it takes and leaves. */
extern union REGS zelmora_pseudo_regs;
extern struct SREGS zelmora_pseudo_sregs;
void geninterrupt(int intno);
#define _AX (zelmora_pseudo_regs.x.ax)
#define _BX (zelmora_pseudo_regs.x.bx)
#define _CX (zelmora_pseudo_regs.x.cx)
#define _DX (zelmora_pseudo_regs.x.dx)
#define _SI (zelmora_pseudo_regs.x.si)
#define _DI (zelmora_pseudo_regs.x.di)
#define _FLAGS (zelmora_pseudo_regs.x.flags)
#define _AL (zelmora_pseudo_regs.h.al)
#define _AH (zelmora_pseudo_regs.h.ah)
#define _BL (zelmora_pseudo_regs.h.bl)
#define _BH (zelmora_pseudo_regs.h.bh)
#define _CL (zelmora_pseudo_regs.h.cl)
#define _CH (zelmora_pseudo_regs.h.ch)
#define _DL (zelmora_pseudo_regs.h.dl)
#define _DH (zelmora_pseudo_regs.h.dh)
#define _ES (zelmora_pseudo_sregs.es)
#define _DS (zelmora_pseudo_sregs.ds)

/* Far pointers: a real-mode address (A000h the video window, B800h the text
   screen, 0040h the BIOS data area), or the segment and offset of the program's
   own data, which the interrupt services turn back into it. */
void *zelmora_far_address(unsigned short segment, unsigned short offset);
unsigned short zelmora_far_segment(const volatile void *pointer);
unsigned short zelmora_far_offset(const volatile void *pointer);
#define MK_FP(seg, off) ((void *)zelmora_far_address((unsigned short)(seg), (unsigned short)(off)))
#define FP_SEG(fp) zelmora_far_segment((const volatile void *)(fp))
#define FP_OFF(fp) zelmora_far_offset((const volatile void *)(fp))

int peek(unsigned segment, unsigned offset);
char peekb(unsigned segment, unsigned offset);
void poke(unsigned segment, unsigned offset, int value);
void pokeb(unsigned segment, unsigned offset, char value);
void movedata(unsigned srcseg, unsigned srcoff, unsigned dstseg, unsigned dstoff, size_t n);

/* I/O ports: the DAC (3C7h-3C9h), input status (3DAh), CRT controller (3D4h/3D5h),
   the speaker (61h) and the timer's channel 2 (42h/43h). A word goes to the port
   and the next one, low byte first. */
unsigned char inportb(unsigned port);
void outportb(unsigned port, unsigned char value);
int inport(unsigned port);
void outport(unsigned port, int value);
int inp(unsigned port);
int outp(unsigned port, int value);
unsigned inpw(unsigned port);
unsigned outpw(unsigned port, unsigned value);

void delay(unsigned milliseconds);
void sound(unsigned frequency);
void nosound(void);

struct time {
  unsigned char ti_min, ti_hour, ti_hund, ti_sec;
};
struct date {
  int da_year;
  char da_day, da_mon;
};
struct dostime_t {
  unsigned char hour, minute, second, hsecond;
};
struct dosdate_t {
  unsigned char day, month;
  unsigned short year;
  unsigned char dayofweek;
};
#define getdate(datep) zelmora_getdate(datep)
void gettime(struct time *timep);
void zelmora_getdate(struct date *datep);
void _dos_gettime(struct dostime_t *timep);
void _dos_getdate(struct dosdate_t *datep);

/* random(n): 0 to n-1 from the PC's generator; randomize() seeds it from the clock. */
int zelmora_random(int n);
void zelmora_randomize(void);
#define random(n) zelmora_random(n)
#define randomize() zelmora_randomize()

#ifdef __cplusplus
}
#endif

#endif
