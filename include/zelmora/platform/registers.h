// The register block of a software interrupt as the library makes it (VesaRegs):
// 16 bits each, in this order.
#pragma once
#include <stdint.h>

typedef struct RegisterBlock {
  uint16_t ax, bx, cx, dx, bp, si, di, ds, es, flags;
} RegisterBlock;
