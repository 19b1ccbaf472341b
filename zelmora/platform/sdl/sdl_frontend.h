// The SDL2 window front end of the emulated PC: the screen through the DAC with
// integer scaling and the CRT's aspect, the text console in the card's font,
// keys as BIOS keystrokes, the mouse into the driver, the speaker as a tone.
#pragma once
#include "zelmora/platform/pc.h"

namespace pc {

// Opens the window. Null when SDL cannot open one (no display), so the caller
// can stay headless. The front end lives until the program exits.
Frontend* CreateSdlFrontend();

}  // namespace pc
