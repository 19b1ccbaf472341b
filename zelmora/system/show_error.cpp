// The library's one error path: an "ERROR" or "FATAL" window, then wait or end.
#include <cstring>
#include <string>

#include "zelmora/core/error.h"
#include "zelmora/core/file_subject.h"
#include "zelmora/core/graphstate.h"
#include "zelmora/core/keyboard.h"
#include "zelmora/core/mode.h"
#include "zelmora/platform/platform.h"
#include "zelmora/text/font.h"
#include "zelmora/text/message.h"

namespace zelmora::system {
namespace {

constexpr int16_t kClientX = 50;
constexpr int16_t kClientY = 100;
constexpr int16_t kClientHeight = 53;
constexpr int16_t kMessageX = 68;
constexpr int16_t kMessageY = 120;
constexpr int kFatalExitCode = 2;

// The library's messages about a file: their log line also names the file.
constexpr const char* kFileMessages[] = {
    "Bitmap file not found...",  "Bitmap file damaged...",    "Bitmap file not created...",
    "Bitmap file not saved...",  "PCX file not found...",     "Too big PCX file...",
    "PIX file not created...",   "Palette file not found...", "Palette file not saved...",
    "Font file Not found...",    "Filter file not saved...",
};

// The notice of `message`: with the file last opened or written when the message is about it.
std::string NoticeText(const char* message) {
  const std::string file = zelmora::TakeFileSubject();
  for (const char* known : kFileMessages) {
    if (!file.empty() && std::strcmp(message, known) == 0) return std::string(message) + " (file " + file + ")";
  }
  return message;
}

}  // namespace
}  // namespace zelmora::system

void ShowError(const char* message, uint8_t kind) {
  using namespace zelmora::system;
  const uint16_t length = static_cast<uint16_t>(std::strlen(message));
  const int16_t width = static_cast<int16_t>((length + 4) * (FontWidth + CharSpacing));
  const int16_t savedX = TextX;
  const int16_t savedY = TextY;
  const uint8_t savedDraw = DrawColor;
  const uint8_t savedBack = BackColor;
  const uint8_t savedTitle = TitleColor;

  DrawColor = ErrorTextColor;
  BackColor = ErrorBackColor;
  TitleColor = ErrorTitleColor;
  const char* title = kind == ErrorFatal ? "FATAL" : "ERROR";
  MessageWindow(kClientX, kClientY, width, kClientHeight, title);
  TextX = kMessageX;
  TextY = kMessageY;
  OutText(message);
  platform::Notice(title, NoticeText(message).c_str());

  if (kind == ErrorWait) {
    WaitKey();
  } else if (kind == ErrorFatal) {
    // The keyboard only: a mouse button must not confirm the end of the program.
    platform::ReadKeyNoEcho();
    SetVideoMode(3);
    platform::Exit(kFatalExitCode);
  }

  TextX = savedX;
  TextY = savedY;
  DrawColor = savedDraw;
  BackColor = savedBack;
  TitleColor = savedTitle;
  ScreenDirty = 1;
}
