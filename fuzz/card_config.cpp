// The machine's variant from ZELMORA_CARD and ZELMORA_HEAP, then a mode set and
// drawing across every bank on that machine. Input: the card line, the heap line
// (empty: not set) and the mode in hex (0x101 when missing), one per line.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

#include "fuzz/harness.h"
#include "zelmora/zelmora.h"

namespace {

constexpr int kRejected = 98;  // a bad value ends the program with this code, as the machine does

std::string_view NextLine(std::string_view& rest) {
  const std::size_t end = rest.find('\n');
  const std::string_view line = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  return line;
}

void SetVariable(const char* name, std::string_view value, bool present) {
  if (present) setenv(name, std::string(value).c_str(), 1);
  else unsetenv(name);
}

// A bad value ends the process, so it is first tried in a child; true when the
// child came back with a machine built.
bool Accepted() {
  const pid_t child = fork();
  if (child < 0) std::abort();
  if (child == 0) {
    // Before the fuzzer's own exit handler, which would take the exit for a crash.
    std::atexit([] { _exit(kRejected); });
    if (std::freopen("/dev/null", "w", stderr) == nullptr) _exit(1);  // the rejection's message is expected
    pc::ConfigureFromEnvironment();
    _exit(0);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) std::abort();
  if (WIFSIGNALED(status)) std::abort();  // the parser itself crashed: let the fuzzer see it here
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// What a program does first on the machine: clear, lines and bars over every
// bank boundary, a screen block taken and put back one row lower, then text mode.
void UseMachine(uint16_t mode) {
  SetVideoMode(mode);
  ClearScreen(7);
  DrawColor = 12;
  Line(0, 0, static_cast<int16_t>(MaxX), static_cast<int16_t>(MaxY));
  Bar(100, 90, 300, 200);
  Sprite block{};
  GetImage(200, 95, 300, 20, block);
  PutImage(0, 201, 96, block);
  FreeSprite(block);
  SetVideoMode(3);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::Install();
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  rest = rest.substr(0, rest.find('\0'));  // what an environment variable can hold
  const std::string_view card = NextLine(rest);
  const std::string_view heap = NextLine(rest);
  const std::string mode(NextLine(rest));
  SetVariable("ZELMORA_CARD", card, true);
  SetVariable("ZELMORA_HEAP", heap, !heap.empty());
  if (Accepted()) {
    pc::ConfigureFromEnvironment();
    const pc::MachineConfig config = pc::Config();  // a copy: the next build replaces the machine
    const unsigned long wanted = mode.empty() ? 0x101 : std::strtoul(mode.c_str(), nullptr, 16);
    fuzz::FreshMachine(config);
    fuzz::Guarded([wanted] { UseMachine(static_cast<uint16_t>(wanted)); });
  }
  unsetenv("ZELMORA_CARD");
  unsetenv("ZELMORA_HEAP");
  return 0;
}
