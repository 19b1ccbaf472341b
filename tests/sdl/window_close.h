// Asking an X window to close, as a desktop's close button does (kept apart:
// Xlib's macros do not mix with GoogleTest's headers).
#pragma once
#include <string>

// Sends WM_DELETE_WINDOW to `window` on `display`; false when the display cannot be opened.
bool AskWindowToClose(const std::string& display, unsigned long window);
