// The emulated PC as the converter runs it: no window, no waiting. A message
// window the library opens is kept for the converter to report, and a wait for a
// key ends at once.
#pragma once
#include <string>

namespace convert {

void UseQuietFrontend();          // from now on, for every library call
std::string TakeLibraryMessage();  // the last message window's text since the last call; empty when none

}  // namespace convert
