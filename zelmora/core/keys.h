// Key codes as ReadKey and WaitKey return them: the character for ordinary keys,
// 256 + the BIOS scan code for the extended ones (the arrows, the editing keys,
// F1-F10). With no key waiting, ReadKey returns the mouse buttons instead (bit 0
// left, bit 1 right, bit 2 middle), so codes 1-7 can also mean a click.
#pragma once
#include <cstdint>

constexpr uint16_t ExtendedKey = 256;  // added to the scan code of an extended key

// Ordinary keys: their character.
constexpr uint16_t KeyBackspace = 8;
constexpr uint16_t KeyTab = 9;
constexpr uint16_t KeyEnter = 13;
constexpr uint16_t KeyEsc = 27;
constexpr uint16_t KeySpace = 32;

// Extended keys.
constexpr uint16_t KeyF1 = ExtendedKey + 59;
constexpr uint16_t KeyF2 = KeyF1 + 1;
constexpr uint16_t KeyF3 = KeyF1 + 2;
constexpr uint16_t KeyF4 = KeyF1 + 3;
constexpr uint16_t KeyF5 = KeyF1 + 4;
constexpr uint16_t KeyF6 = KeyF1 + 5;
constexpr uint16_t KeyF7 = KeyF1 + 6;
constexpr uint16_t KeyF8 = KeyF1 + 7;
constexpr uint16_t KeyF9 = KeyF1 + 8;
constexpr uint16_t KeyF10 = KeyF1 + 9;
constexpr uint16_t KeyHome = ExtendedKey + 71;
constexpr uint16_t KeyUp = ExtendedKey + 72;
constexpr uint16_t KeyPgUp = ExtendedKey + 73;
constexpr uint16_t KeyLeft = ExtendedKey + 75;
constexpr uint16_t KeyRight = ExtendedKey + 77;
constexpr uint16_t KeyEnd = ExtendedKey + 79;
constexpr uint16_t KeyDown = ExtendedKey + 80;
constexpr uint16_t KeyPgDn = ExtendedKey + 81;
constexpr uint16_t KeyIns = ExtendedKey + 82;
constexpr uint16_t KeyDel = ExtendedKey + 83;
