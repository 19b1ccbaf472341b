// The window's own keys and what they take: a picture of the emulated screen,
// a picture of what the window shows, and a GIF recording of the screen, each
// written into ZELMORA_CAPTURES and named on standard error.
#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

#include "zelmora/platform/frontend/gif_recorder.h"
#include "zelmora/platform/frontend/picture_file.h"
#include "zelmora/platform/frontend/text_console.h"

namespace pc::sdl {

// Keys DOS programs leave alone: Ctrl+F5, Alt+F5, Ctrl+F6 and Alt+Enter.
enum class WindowKey { None, ScreenPicture, WindowPicture, Recording, FullScreen };
WindowKey WindowKeyOf(const SDL_Keysym& key);

class WindowCaptures {
 public:
  // The 8-bit screen with the DAC as its palette; in text mode (`text` given)
  // the text screen as the window draws it at scale 1.
  void ScreenPicture(const frontend::TextConsole* text);
  void WindowPicture(const frontend::RgbPicture& seen);  // what a present read back
  void ToggleRecording(bool textScreen, uint64_t now);
  bool Recording() const { return gif_.IsOpen(); }
  // Each frame of the card while recording; text mode or another size ends it.
  void Frame(bool textScreen, uint64_t now);
  void StopRecording(uint64_t now);

 private:
  frontend::GifRecorder gif_;
  std::vector<uint8_t> staging_;  // the visible screen of a card too small for it
};

}  // namespace pc::sdl
