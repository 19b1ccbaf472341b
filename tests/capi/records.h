// The C side of the C tests: the same work done from C11, records by pointer.
#pragma once
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// A scene drawn through the record routines, over what the screen holds; the
// sprite's checksum before it is freed.
uint16_t CDrawWithRecords(void);

// The records' sizes and field offsets, then some constants, as C sees them; one
// value per index below CFactCount.
long CFact(int index);
extern const int CFactCount;

#ifdef __cplusplus
}
#endif
