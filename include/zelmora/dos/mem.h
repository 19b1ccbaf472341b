/* mem.h: the memory moves of string.h, their far forms and the older names. */
#ifndef ZELMORA_DOS_MEM_H
#define ZELMORA_DOS_MEM_H

#include <string.h>

#ifdef __cplusplus
extern "C" {
#endif

void movmem(const void *src, void *dest, unsigned length);
void setmem(void *dest, unsigned length, char value);
void movedata(unsigned srcseg, unsigned srcoff, unsigned dstseg, unsigned dstoff, size_t n);

#ifdef __cplusplus
}
#endif

/* One memory model: a far block is a block. */
#define _fmemcpy memcpy
#define _fmemmove memmove
#define _fmemset memset
#define _fmemcmp memcmp
#define _fmemchr memchr
#define _fmemicmp zelmora_memicmp
#define memicmp zelmora_memicmp
#ifdef __cplusplus
extern "C"
#endif
int zelmora_memicmp(const void *a, const void *b, size_t n);

#endif
