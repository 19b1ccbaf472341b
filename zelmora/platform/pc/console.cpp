// The text console and the program's end: what a program prints reaches
// standard output and the emulated screen's console.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "zelmora/platform/pc/machine.h"
#include "zelmora/platform/platform.h"

namespace platform {

void ConsoleWrite(const char* text, std::size_t length) {
  // The front end first: a bad choice ends the program before it printed anything.
  pc::Frontend* frontend = pc::CurrentFrontend();
  pc::detail::M().console.append(text, length);
  pc::detail::TextScreenWrite(text, length);
  std::fwrite(text, 1, length, stdout);
  frontend->OnPoll(pc::Poll::Console);
}

int ConsoleVprintf(const char* format, std::va_list args) {
  std::va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, args);
  if (length > 0) {
    std::vector<char> text(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, again);
    ConsoleWrite(text.data(), static_cast<std::size_t>(length));
  }
  va_end(again);
  return length;
}

int ConsolePrintf(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  const int length = ConsoleVprintf(format, args);
  va_end(args);
  return length;
}

void ConsoleClear() {
  pc::detail::M().console.clear();
  pc::detail::TextScreenClear();
  pc::CurrentFrontend()->OnPoll(pc::Poll::Console);
}

void ConsoleAttribute(uint8_t attribute) { pc::detail::biosData.attribute = attribute; }

void Notice(const char* kind, const char* text) { pc::CurrentFrontend()->OnNotice(kind, text); }

void Exit(int code) {
  std::fflush(stdout);
  pc::CurrentFrontend()->OnExit(code);
  std::exit(code);
}

}  // namespace platform

namespace pc {

const std::string& ConsoleText() { return detail::M().console; }

}  // namespace pc
