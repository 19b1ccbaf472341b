/* conio.h: the keyboard and the text console, on the same emulated PC as the library. */
#ifndef ZELMORA_DOS_CONIO_H
#define ZELMORA_DOS_CONIO_H

#ifdef __cplusplus
extern "C" {
#endif

enum COLORS {
  BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, LIGHTGRAY,
  DARKGRAY, LIGHTBLUE, LIGHTGREEN, LIGHTCYAN, LIGHTRED, LIGHTMAGENTA, YELLOW, WHITE
};
#define BLINK 128

int kbhit(void);
int getch(void);  /* an extended key reads as 0, then its scan code */
int getche(void);
int ungetch(int ch);
int putch(int ch);
int cputs(const char *text);
int cprintf(const char *format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
void clrscr(void);
void gotoxy(int x, int y); /* 1-based, as wherex and wherey */
int wherex(void);
int wherey(void);
void textcolor(int color);
void textbackground(int color);

#ifdef __cplusplus
}
#endif

#endif
