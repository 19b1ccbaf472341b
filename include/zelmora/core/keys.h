// Key codes as ReadKey and WaitKey return them: the character for ordinary keys,
// 256 + the BIOS scan code for the extended ones (the arrows, the editing keys,
// F1-F10). With no key waiting, ReadKey returns the mouse buttons instead (bit 0
// left, bit 1 right, bit 2 middle), so codes 1-7 can also mean a click.
#pragma once
#include <stdint.h>

#include "zelmora/core/linkage.h"

ZELMORA_BEGIN_C

ZELMORA_CONSTANT(uint16_t, ExtendedKey, 256);  // added to the scan code of an extended key

// Ordinary keys: their character.
ZELMORA_CONSTANT(uint16_t, KeyBackspace, 8);
ZELMORA_CONSTANT(uint16_t, KeyTab, 9);
ZELMORA_CONSTANT(uint16_t, KeyEnter, 13);
ZELMORA_CONSTANT(uint16_t, KeyEsc, 27);
ZELMORA_CONSTANT(uint16_t, KeySpace, 32);

// Extended keys.
ZELMORA_CONSTANT(uint16_t, KeyF1, ExtendedKey + 59);
ZELMORA_CONSTANT(uint16_t, KeyF2, KeyF1 + 1);
ZELMORA_CONSTANT(uint16_t, KeyF3, KeyF1 + 2);
ZELMORA_CONSTANT(uint16_t, KeyF4, KeyF1 + 3);
ZELMORA_CONSTANT(uint16_t, KeyF5, KeyF1 + 4);
ZELMORA_CONSTANT(uint16_t, KeyF6, KeyF1 + 5);
ZELMORA_CONSTANT(uint16_t, KeyF7, KeyF1 + 6);
ZELMORA_CONSTANT(uint16_t, KeyF8, KeyF1 + 7);
ZELMORA_CONSTANT(uint16_t, KeyF9, KeyF1 + 8);
ZELMORA_CONSTANT(uint16_t, KeyF10, KeyF1 + 9);
ZELMORA_CONSTANT(uint16_t, KeyHome, ExtendedKey + 71);
ZELMORA_CONSTANT(uint16_t, KeyUp, ExtendedKey + 72);
ZELMORA_CONSTANT(uint16_t, KeyPgUp, ExtendedKey + 73);
ZELMORA_CONSTANT(uint16_t, KeyLeft, ExtendedKey + 75);
ZELMORA_CONSTANT(uint16_t, KeyRight, ExtendedKey + 77);
ZELMORA_CONSTANT(uint16_t, KeyEnd, ExtendedKey + 79);
ZELMORA_CONSTANT(uint16_t, KeyDown, ExtendedKey + 80);
ZELMORA_CONSTANT(uint16_t, KeyPgDn, ExtendedKey + 81);
ZELMORA_CONSTANT(uint16_t, KeyIns, ExtendedKey + 82);
ZELMORA_CONSTANT(uint16_t, KeyDel, ExtendedKey + 83);

ZELMORA_END_C
