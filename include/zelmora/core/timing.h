// Time of day, waits for the display's blanking, and a CRT controller read.
#pragma once
#include <stdint.h>

#include "zelmora/core/linkage.h"

ZELMORA_BEGIN_C

uint32_t GetHundredths(void);  // time of day in hundredths of a second since midnight
void WaitRetrace(void);        // start of the next vertical retrace (at once when RetraceSync is 0)
void WaitBlank(void);          // any horizontal or vertical blanking
uint8_t ReadCrtc(uint16_t index);  // CRT controller register (low 8 bits of index)

ZELMORA_END_C
