// Taking the window's pictures and recordings.
#include "zelmora/platform/sdl/window_captures.h"

#include <string>

#include "zelmora/platform/frontend/capture_files.h"
#include "zelmora/platform/frontend/machine_screen.h"
#include "zelmora/platform/pc.h"

namespace pc::sdl {
namespace {

using frontend::Announce;
using frontend::TextConsole;

// Gets a fresh path first and hands it to `write`, which returns whether the file was written; an
// empty path means none could be had, and `error` then holds the reason.
template <typename Writer>
void SavePicture(const char* what, const char* suffix, Writer write) {
  std::string error;
  const std::string path = frontend::NewCapturePath(suffix, "png", error);
  if (path.empty()) return Announce(std::string(what) + " not taken", error);
  Announce(what, write(path) ? path : "cannot write " + path);
}

}  // namespace

WindowKey WindowKeyOf(const SDL_Keysym& key) {
  const bool ctrl = (key.mod & KMOD_CTRL) != 0, alt = (key.mod & KMOD_ALT) != 0;
  // Equal means neither or both are held: plain F5 and Ctrl+Alt+F5 both end here. Past this line
  // exactly one is down, so the cases test just one flag. Shift is not looked at.
  if (ctrl == alt) return WindowKey::None;
  switch (key.scancode) {
    case SDL_SCANCODE_F5: return ctrl ? WindowKey::ScreenPicture : WindowKey::WindowPicture;
    case SDL_SCANCODE_F6: return ctrl ? WindowKey::Recording : WindowKey::None;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return alt ? WindowKey::FullScreen : WindowKey::None;
    default: return WindowKey::None;
  }
}

void WindowCaptures::ScreenPicture(const frontend::TextConsole* text) {
  if (text != nullptr) {
    // One 32-bit word per pixel, so the row pitch given to Render is kWidth * 4 bytes.
    std::vector<uint32_t> argb(std::size_t{TextConsole::kWidth} * TextConsole::kHeight);
    text->Render(CardFont, 0xFFFFFFFF, 0xFF000000, false, reinterpret_cast<uint8_t*>(argb.data()),
                 TextConsole::kWidth * 4);
    std::vector<uint8_t> rgb;
    rgb.reserve(argb.size() * 3);
    for (uint32_t p : argb) {
      // Shifting the value keeps the order red, green, blue on any byte order and drops the alpha:
      // 0xFFAA5500 becomes AA 55 00.
      rgb.insert(rgb.end(), {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p)});
    }
    return SavePicture("picture", "", [&](const std::string& path) {
      return frontend::WriteRgbPng(path, rgb.data(), TextConsole::kWidth, TextConsole::kHeight);
    });
  }
  // The pixels may lie in staging_, so it must not change before the write is done.
  const uint8_t* pixels = frontend::VisiblePixels(staging_);
  SavePicture("picture", "", [&](const std::string& path) {
    return frontend::WritePalettedPng(path, pixels, ScreenWidth(), ScreenHeight(), Dac());
  });
}

void WindowCaptures::WindowPicture(const frontend::RgbPicture& seen) {
  SavePicture("window picture", "-window", [&](const std::string& path) {
    // A width of 0 means there is no picture to write; it is reported like a failed write.
    return seen.width > 0 && frontend::WriteRgbPng(path, seen.rgb.data(), seen.width, seen.height);
  });
}

void WindowCaptures::ToggleRecording(bool textScreen, uint64_t now) {
  if (gif_.IsOpen()) return StopRecording(now);
  if (textScreen) return Announce("recording", "not started: the screen is in text mode");
  std::string error;
  const std::string path = frontend::NewCapturePath("", "gif", error);
  if (path.empty()) return Announce("recording not started", error);
  if (!gif_.Open(path, ScreenWidth(), ScreenHeight())) {
    return Announce("recording not started", frontend::GifRecorder::Available() ? "cannot write " + path
                                                                                : "this build has no giflib");
  }
  Announce("recording", path);
  // Takes the current screen at once, so the recording does not wait for the card's next frame.
  Frame(textScreen, now);
}

void WindowCaptures::Frame(bool textScreen, uint64_t now) {
  if (!gif_.IsOpen()) return;
  // The recording keeps the size it was opened with, and Add is given no size, so this check must
  // come first: a 320x200 recording ends when the screen turns 640x480.
  if (textScreen || ScreenWidth() != gif_.Width() || ScreenHeight() != gif_.Height()) return StopRecording(now);
  if (!gif_.Add(frontend::VisiblePixels(staging_), Dac(), now)) {
    Announce("recording stopped", "cannot write " + gif_.Path());
  }
}

void WindowCaptures::StopRecording(uint64_t now) {
  if (!gif_.IsOpen()) return;
  // Copied before Close, so the message does not depend on what Close leaves of the path.
  const std::string path = gif_.Path();
  if (gif_.Close(now)) {
    Announce("recorded", path + " (" + std::to_string(gif_.Frames()) + " frames)");
  } else {
    Announce("recording lost", "cannot write " + path);
  }
}

}  // namespace pc::sdl
