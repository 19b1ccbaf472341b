// What a front end shows of the machine: the visible screen's bytes, and the
// text screen kept up with the console's output.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "zelmora/platform/frontend/text_console.h"

namespace pc::frontend {

// The visible screen's bytes from offset 0, ScreenWidth() x ScreenHeight(). A
// card with less memory than the mode shows has nothing behind the rest, which
// reads as 0xFF there (copied into `staging`).
const uint8_t* VisiblePixels(std::vector<uint8_t>& staging);

// A text screen fed with what the program printed since the last Update.
class ConsoleFeed {
 public:
  void Update(TextConsole& console);  // a rebuilt machine starts the screen afresh

 private:
  std::size_t consumed_ = 0;  // console bytes already on the text screen
};

}  // namespace pc::frontend
