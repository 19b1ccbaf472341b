// Banked access: every pixel of the library reaches video memory here.
#pragma once
#include <stdint.h>

#include "zelmora/core/linkage.h"

ZELMORA_BEGIN_C

extern uint16_t BankSplit[480];  // 0, or the x at which row y enters the next bank
extern uint8_t BankStart[480];   // window position of the bank holding row y (its right part)

void SetWriteWindow(void);                 // program window A at WriteBank
void SetReadWindow(void);                  // program the read window (B, or A) at ReadBank
void SelectWriteBank(int16_t x, int16_t y);  // write window onto the bank of (x, y)
void SelectReadBank(int16_t x, int16_t y);   // read window onto the bank of (x, y)
void PutPixel(int16_t x, int16_t y);       // DrawColor at (x, y)
uint8_t GetPixel(int16_t x, int16_t y);    // the byte at (x, y)
void PutSpan(int16_t x, int16_t y, const uint8_t* src, uint16_t len);  // len bytes from src, one row
void GetSpan(uint8_t* dst, int16_t x, int16_t y, uint16_t len);        // len bytes of one row into dst
void VLine(int16_t x, int16_t y, int16_t len);  // len pixels of DrawColor downwards from (x, y)
void HLine(int16_t x, int16_t y, int16_t len);  // len pixels of DrawColor rightwards from (x, y)
void ClearScreen(uint8_t colour);          // every visible byte of the screen set to colour

ZELMORA_END_C
