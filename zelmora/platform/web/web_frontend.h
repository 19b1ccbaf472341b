// The web page front end of the emulated PC (builds with emscripten): the screen
// on a canvas through the DAC at an integer scale or letterboxed, the text
// console in the card's font, the page's keys as BIOS keystrokes, the mouse over
// the canvas into the driver, the speaker through Web Audio. The program yields
// to the browser from its own polls (asyncify), so its loops may block.
#pragma once
#include "zelmora/platform/pc.h"

namespace pc {

// The page's front end; null when the program does not run in a page (under
// node, say), so the caller can stay headless. It lives until the program exits.
Frontend* CreateWebFrontend();

}  // namespace pc
