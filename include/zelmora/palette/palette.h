// DAC palette: the library's palette, the DAC ports, fades, rotation, grey,
// nearest colours and palette files. A palette is 768 bytes: 256 entries of
// red, green, blue, 6 bits each.
#pragma once
#include <stdint.h>

#include "zelmora/core/linkage.h"

ZELMORA_BEGIN_C

ZELMORA_CONSTANT(uint16_t, PaletteBytes, 768);

extern uint8_t LibraryPalette[PaletteBytes];  // the library's palette; the default palette at start
extern uint8_t WorkPalette[PaletteBytes];     // what the fades last sent to the DAC

void GetPalette(uint8_t* palette);        // all 256 DAC entries into palette
void SetPalette(const uint8_t* palette);  // retrace wait, then all 256 entries to the DAC
int16_t SavePalette(const char* path);    // LibraryPalette to a file; 0, or -1 when not created
int16_t LoadPalette(const char* path);    // a file into LibraryPalette (DAC untouched); 0, or -1
void RotatePalette(uint8_t first, uint8_t last, uint8_t* palette);  // range up by one entry, top to bottom; range to the DAC
uint16_t ColorDistance(uint8_t i, uint8_t j, const uint8_t* palette);  // 4|dR| + 2|dG| + |dB|: palette[i] to LibraryPalette[j]
void GrayPalette(uint8_t* palette);       // every entry to (4R + 2G + B) / 7 in place
uint8_t NearestColor(uint8_t i, const uint8_t* palette);       // LibraryPalette entry nearest to palette[i]
uint8_t NearestOtherColor(uint8_t i, const uint8_t* palette);  // the same, never i itself
uint8_t MatchColor(uint8_t r, uint8_t g, uint8_t b, const uint8_t* palette);  // nearest entry of palette inside a widening window
void FadeOut(uint16_t ms);  // DAC from LibraryPalette to black in 54 steps, ms / 4 between them
void FadeIn(uint16_t ms);   // DAC from WorkPalette up to LibraryPalette in 17 steps, ms between them
void BlankPalette(void);    // LibraryPalette into WorkPalette; all DAC entries black
void ShowPalette(void);     // SetPalette(WorkPalette)

ZELMORA_END_C
