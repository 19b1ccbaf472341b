// The visible screen and the console as the front ends read them.
#include "zelmora/platform/frontend/machine_screen.h"

#include <cstring>
#include <string>

#include "zelmora/platform/pc.h"

namespace pc::frontend {

// Gives out video memory itself when the card covers the whole screen and a padded copy when it
// does not; console output is followed separately, by counting the bytes already passed to the
// TextConsole.
const uint8_t* VisiblePixels(std::vector<uint8_t>& staging) {
  const std::size_t bytes = static_cast<std::size_t>(ScreenWidth()) * ScreenHeight();
  const std::size_t installed = VideoMemorySize();
  if (installed >= bytes) return VideoMemory();
  staging.assign(bytes, 0xFF);
  std::memcpy(staging.data(), VideoMemory(), installed);
  return staging.data();
}

void ConsoleFeed::Update(TextConsole& console) {
  const std::string& text = ConsoleText();
  // Must come before the subtraction below, which would wrap round if the text were shorter than
  // consumed_.
  if (text.size() < consumed_) {
    console.Clear();
    consumed_ = 0;
  }
  console.Write(text.data() + consumed_, text.size() - consumed_);
  consumed_ = text.size();
}

}  // namespace pc::frontend
