// The machine's services a program may call beside the library, as a DOS program
// has them from its C library: the BIOS keyboard, the far heap, the clock, the
// speaker, the text console, random numbers and exit. C++ names them
// platform::FarAlloc and so on; C calls them by the bare name.
#pragma once
#include <stddef.h>
#include <stdint.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#ifdef __cplusplus
namespace platform {
extern "C" {
#define ZELMORA_NORETURN [[noreturn]]
#else
#define ZELMORA_NORETURN _Noreturn
#endif

bool KeyAvailable(void);      // BIOS: a keystroke is waiting
uint8_t ReadKeyNoEcho(void);  // BIOS: next character; 0 then the scan code for extended keys

// Far heap. Blocks of 1..65,535 bytes; 0 bytes or more than 65,535 is refused with null.
void* FarAlloc(uint32_t bytes);
void* FarRealloc(void* block, uint32_t bytes);  // null when refused; the block stays
void FarFree(void* block);                      // null is ignored
uint32_t FarCoreLeft(void);                     // free bytes of the far heap

typedef struct TimeOfDay {
  uint8_t hour, minute, second, hundredths;
} TimeOfDay;
TimeOfDay GetTimeOfDay(void);
void Delay(uint16_t ms);
void SoundOn(uint16_t hz);  // speaker tone
void SoundOff(void);

ZELMORA_NORETURN void Exit(int code);  // flushes the console, then ends the program

int Rand(void);  // the C standard's example generator, 0..32767, unseeded

// The text console: what the program prints in text mode. Goes to standard
// output and to the emulated screen's console.
void ConsoleWrite(const char* text, size_t length);
int ConsolePrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

#undef ZELMORA_NORETURN
#ifdef __cplusplus
}  // extern "C"
}  // namespace platform
#endif
