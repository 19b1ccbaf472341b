// The library's global state: screen geometry, banked access, colours and text,
// flags, start-up facts and the library's buffers. Every routine reads and
// writes these directly; each starts at its load value.
#pragma once
#include <stdint.h>

#include "zelmora/core/linkage.h"
#include "zelmora/platform/registers.h"
#include "zelmora/platform/services.h"

ZELMORA_BEGIN_C

// Screen and mode.
extern uint16_t ScreenWidth;    // 640; 320 in mode 0x13
extern uint16_t ScreenHeight;   // 480
extern uint16_t MaxX;           // ScreenWidth - 1
extern uint16_t MaxY;           // ScreenHeight - 1
extern uint8_t ScreenBanks;     // 64 KB banks of the visible screen: 1, 4 or 5
extern uint8_t EmulationMode;   // 1: mode 0x100 shown on mode 0x101

// Banked access.
extern uint8_t* VideoWindow;    // A000:0000: the card's bytes at window A's place, following every window move
extern uint8_t BankStep;        // window size / granularity
extern uint8_t WindowB;         // 1: reads through window B, writes through A
extern uint8_t WriteBank;       // position last set in the write window
extern uint8_t ReadBank;        // position last set in the read window

// Colours and text.
extern uint8_t DrawColor;       // 255
extern uint8_t BackColor;       // 0
extern uint8_t TextOpaque;      // 0: transparent glyphs
extern int8_t CharSpacing;      // 1
extern int16_t TextX;           // 3
extern int16_t TextY;           // 0
extern uint8_t FontWidth;       // 8
extern uint8_t FontHeight;      // 14

// Flags.
extern uint8_t ScreenDirty;     // 1
extern uint8_t RetraceSync;     // 0
extern uint8_t DiagnosticMode;  // 1

// Start-up facts.
extern uint32_t StartHeap;      // free far heap at start; 0 = never started
extern uint8_t DosMajor, DosMinor, DosOem;
extern uint8_t CdromCount, CdromFirst;

// Buffers (null at load).
extern uint8_t* TmpBuffer;        // 10,256 bytes while graphics is on
extern uint8_t* PaltransBuffer;   // colour translation buffer
extern const char* FilterFileName;  // smoothing filter file, "filter.ovl" once a mode was set

ZELMORA_CONSTANT(uint16_t, TmpBufferSize, 10256);  // bytes of TmpBuffer

// The register block of every interrupt the library makes.
extern RegisterBlock VesaRegs;

ZELMORA_END_C
