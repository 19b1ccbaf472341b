/* alloc.h: the far heap of the emulated PC (blocks of 1 to 65,535 bytes), which the
   library's heap check at shutdown counts, beside the C library's near heap. */
#ifndef ZELMORA_DOS_ALLOC_H
#define ZELMORA_DOS_ALLOC_H

#include <stdlib.h>

#ifdef __cplusplus
extern "C" {
#endif

void *farmalloc(unsigned long nbytes);
void *farcalloc(unsigned long nunits, unsigned long unitsz);
void *farrealloc(void *block, unsigned long nbytes);
void farfree(void *block);
unsigned long farcoreleft(void);
unsigned long coreleft(void);

#ifdef __cplusplus
}
#endif

#endif
