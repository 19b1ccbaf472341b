// Message windows and the library's one error path.
#pragma once
#include <cstdint>

extern uint8_t TitleColor;  // colour of a window's title text; 255 at start

// Window colours: greys of the default palette.
constexpr uint8_t WindowLightEdge = 4;   // outer frame top and left; title plate sides
constexpr uint8_t WindowDarkEdge = 12;   // outer frame bottom and right; client outline
constexpr uint8_t WindowMidFrame = 8;    // frames next to the outer edge; client bottom and right; title plate
constexpr uint8_t WindowInnerFrame = 10; // frames next to the client; title bar

// Error window colours: white text on red, yellow title.
constexpr uint8_t ErrorTextColor = 255;
constexpr uint8_t ErrorBackColor = 36;
constexpr uint8_t ErrorTitleColor = 144;

// Error kinds; any other kind shows the window and returns at once.
constexpr uint8_t ErrorWait = 1;   // wait for a key or mouse button, then return
constexpr uint8_t ErrorFatal = 2;  // wait for a key, text mode, exit code 2

// Framed window around the client rectangle (x, y, w, h) with title on its top edge;
// the client is filled with BackColor unless BackColor is 0. Cursor ends after the title.
void MessageWindow(int16_t x, int16_t y, int16_t w, int16_t h, const char* title);
// "ERROR" (or "FATAL" for kind 2) window with message; waits or ends by kind.
void ShowError(const char* message, uint8_t kind);
