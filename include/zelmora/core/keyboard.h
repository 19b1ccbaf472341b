// Keyboard: key polls that keep the mouse cursor alive, and a one-line editor.
#pragma once
#include <stdint.h>

#include "zelmora/core/linkage.h"

ZELMORA_BEGIN_C

uint16_t ReadKey(void);  // waiting key (256 + scan code for extended keys, see keys.h), else the mouse buttons
uint16_t WaitKey(void);  // first non-zero ReadKey
// Edits up to the low 8 bits of maxlen characters at the text cursor until Enter;
// buf (maxlen + 1 bytes) receives them and a zero byte. Returns the count.
uint8_t InputLine(uint16_t maxlen, char* buf);

ZELMORA_END_C
