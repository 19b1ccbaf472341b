/* bios.h: the BIOS keyboard, clock and memory size, on the same emulated PC as the library. */
#ifndef ZELMORA_DOS_BIOS_H
#define ZELMORA_DOS_BIOS_H

#ifdef __cplusplus
extern "C" {
#endif

/* cmd 0: the next keystroke (scan code high, character low), waiting for one;
   1: that keystroke without taking it, or 0 when none waits; 2: the shift flags. */
int bioskey(int cmd);
/* The same with the commands of the enhanced keyboard, _KEYBRD_READ and the rest. */
unsigned _bios_keybrd(unsigned cmd);
#define _KEYBRD_READ 0
#define _KEYBRD_READY 1
#define _KEYBRD_SHIFTSTATUS 2
#define _NKEYBRD_READ 0x10
#define _NKEYBRD_READY 0x11
#define _NKEYBRD_SHIFTSTATUS 0x12

/* cmd 0: the ticks since midnight (18.2 a second); 1 sets them (not on this PC: ignored). */
long biostime(int cmd, long newtime);
unsigned _bios_timeofday(unsigned cmd, long *timep);
#define _TIME_GETCLOCK 0
#define _TIME_SETCLOCK 1

int biosmemory(void); /* KB of conventional memory */
unsigned _bios_memsize(void);

#ifdef __cplusplus
}
#endif

#endif
