// Video mode control: the one entry that starts graphics and ends it.
#pragma once
#include <stdint.h>

#include "zelmora/core/linkage.h"

ZELMORA_BEGIN_C

// 0x13, 0x100 or 0x101 start graphics (once per program run) and print the start-up
// report; while DiagnosticMode is 1 (its load value) it then waits for a key, so set
// DiagnosticMode = 0 first for no pause. 3 ends graphics with the shutdown report
// (and, while DiagnosticMode is 1, the far-heap check); any other mode ends the program.
// Returns MouseInit's result for a graphics mode: 0 with a mouse, 255 without.
uint8_t SetVideoMode(uint16_t mode);

ZELMORA_END_C
