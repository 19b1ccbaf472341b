// Internals of formatted text shared by PrintXY and PrintXYSave.
#pragma once
#include <cstdarg>
#include <cstdint>
#include <cstdio>

#include "zelmora/text/font.h"

namespace zelmora::text {

// Formats into buffer, cutting the text at 139 characters; returns the length kept.
int16_t FormatText(char (&buffer)[PrintBufferBytes], const char* format, va_list args);

// Cursor to (x, y), text drawn as OutText does, ScreenDirty set.
void DrawTextAt(int16_t x, int16_t y, const char* text);

}  // namespace zelmora::text
