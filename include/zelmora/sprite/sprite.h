// The Sprite record: every in-memory image of the library, one or more planes of
// one size, the place it was last drawn and an optional run table for one plane.
#pragma once
#include <stdint.h>

#include "zelmora/core/linkage.h"

ZELMORA_BEGIN_C

typedef struct Sprite {
  int16_t x;           // where it was last drawn or captured
  int16_t y;
  uint16_t width;      // pixels (= bytes) per row of every plane
  uint8_t height;      // rows per plane
  uint8_t shownRows;   // rows the put routines draw, from the top
  uint8_t hashPlane;   // plane the hash table describes; the current plane
  uint8_t planes;      // planes in the pixel block; 0 = no pixel block
  uint16_t hashSize;   // hash table size in (length, kind) pairs; 0 = no table
  uint8_t* hash;       // hash table block, valid while hashSize != 0
  uint8_t* pixels;     // pixel block, planes one after another, valid while planes != 0
} Sprite;

// Smoothing passes of PutImageSmooth: 0 passes A and B, 1 pass A, 2+ screen pass and A.
extern uint8_t SmoothMode;

ZELMORA_END_C
