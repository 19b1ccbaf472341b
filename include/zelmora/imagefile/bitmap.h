// Bitmap files: a rectangle of the screen as it lies there, a 16-bit width and
// height and then the pixel rows, no palette (the one-image sprite-file layout).
#pragma once
#include <stdint.h>

#include "zelmora/core/linkage.h"

ZELMORA_BEGIN_C

int16_t SaveScreen(const char* path);   // the whole screen, bank by bank; 0, or -1 when not created
int16_t LoadScreen(const char* path);   // a file onto the whole screen, read for the current mode; 0, or -1
int16_t SaveBitmap(int16_t x, int16_t y, int16_t w, int16_t h, const char* path);  // a rectangle; 0, or -1
int16_t LoadBitmap(int16_t x, int16_t y, const char* path);  // a file's rectangle at (x, y); 0, or -1
uint16_t BitmapWidth(const char* path);   // the header's width; 0 when not found
uint16_t BitmapHeight(const char* path);  // the header's height; 0 when not found
uint16_t BitmapPlanes(const char* path);  // whole width x height images in the file; 0 when not found or empty

ZELMORA_END_C
