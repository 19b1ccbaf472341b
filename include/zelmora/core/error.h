// The library's one error path: any routine of any subsystem reports a failure
// here; the window itself is drawn above every subsystem.
#pragma once
#include <stdint.h>

#include "zelmora/core/linkage.h"

ZELMORA_BEGIN_C

// Error window colours: white text on red, yellow title.
ZELMORA_CONSTANT(uint8_t, ErrorTextColor, 255);
ZELMORA_CONSTANT(uint8_t, ErrorBackColor, 36);
ZELMORA_CONSTANT(uint8_t, ErrorTitleColor, 144);

// Error kinds; any other kind shows the window and returns at once.
ZELMORA_CONSTANT(uint8_t, ErrorWait, 1);   // wait for a key or mouse button, then return
ZELMORA_CONSTANT(uint8_t, ErrorFatal, 2);  // wait for a key, text mode, exit code 2

// "ERROR" (or "FATAL" for kind 2) window with message; waits or ends by kind.
void ShowError(const char* message, uint8_t kind);

ZELMORA_END_C
