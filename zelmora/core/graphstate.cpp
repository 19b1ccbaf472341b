// Load values of the global state.
#include "zelmora/core/graphstate.h"

#include "zelmora/platform/platform.h"

// Starting values of the globals that the drawing and bank code share, set for a 640 by 480
// picture.
uint16_t ScreenWidth = 640;
uint16_t ScreenHeight = 480;
uint16_t MaxX = 639;
uint16_t MaxY = 479;
// 640 * 480 is 307200 bytes: four full 64 KB banks and part of a fifth.
uint8_t ScreenBanks = 5;
uint8_t EmulationMode = 0;

// Set by a call during static initialization, so initializers in other source files cannot rely on
// it.
uint8_t* VideoWindow = platform::VideoWindowBase();
uint8_t BankStep = 1;
uint8_t WindowB = 0;
uint8_t WriteBank = 0;
uint8_t ReadBank = 0;

// Box puts BackColor here while it fills its inside, then restores the old value.
uint8_t DrawColor = 255;
uint8_t BackColor = 0;
uint8_t TextOpaque = 0;
int8_t CharSpacing = 1;
int16_t TextX = 3;
int16_t TextY = 0;
uint8_t FontWidth = 8;
uint8_t FontHeight = 14;

uint8_t ScreenDirty = 1;
uint8_t RetraceSync = 0;
uint8_t DiagnosticMode = 1;

uint32_t StartHeap = 0;
uint8_t DosMajor = 0, DosMinor = 0, DosOem = 0;
uint8_t CdromCount = 0, CdromFirst = 0;

uint8_t* TmpBuffer = nullptr;
uint8_t* PaltransBuffer = nullptr;
const char* FilterFileName = nullptr;

RegisterBlock VesaRegs = {};
