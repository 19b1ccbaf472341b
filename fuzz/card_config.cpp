// The machine's variant from ZELMORA_CARD and ZELMORA_HEAP, then a mode set and
// drawing across every bank on that machine. Input: the card line, the heap line
// (empty: not set) and the mode in hex (0x101 when missing), one per line.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "fuzz/harness.h"
#include "zelmora/zelmora.h"

namespace {

constexpr int kRejected = 98;  // a bad value ends the program with this code, as the machine does
constexpr unsigned kTrialSeconds = 10;  // a trial that takes longer is stuck; the input is then run here

std::string_view NextLine(std::string_view& rest) {
  const std::size_t end = rest.find('\n');
  const std::string_view line = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  return line;
}

// The two variables from the input's first lines; returns the mode line.
std::string SetEnvironment(std::string_view input) {
  const std::string card(NextLine(input));
  const std::string heap(NextLine(input));
  setenv("ZELMORA_CARD", card.c_str(), 1);
  if (heap.empty()) unsetenv("ZELMORA_HEAP");
  else setenv("ZELMORA_HEAP", heap.c_str(), 1);
  return std::string(NextLine(input));
}

bool Transfer(int fd, void* bytes, std::size_t size, bool reading) {
  auto* at = static_cast<char*>(bytes);
  while (size > 0) {
    const ssize_t n = reading ? read(fd, at, size) : write(fd, at, size);
    if (n < 0 && errno == EINTR) continue;  // the fuzzer's timer ticks in between
    if (n <= 0) return false;
    at += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// A bad value ends the process, so each input is first tried in a child. The
// children come from a helper forked before main, while this process has one
// thread: a fork beside the fuzzer's threads can copy an allocator lock that one
// of them holds, and the child then waits on it for ever. Started while this
// process is still small, a child also stays cheap however much memory the
// fuzzer takes later.
class Trials {
 public:
  Trials() {
    int request[2], reply[2];
    if (pipe(request) != 0 || pipe(reply) != 0) std::abort();
    const pid_t helper = fork();
    if (helper < 0) std::abort();
    if (helper == 0) {
      // The helper holds nothing of this process's: it ends with it, and no
      // output pipe of a test runner stays open because of it.
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      close(request[1]);
      close(reply[0]);
      const int quiet = open("/dev/null", O_WRONLY);
      if (quiet < 0 || dup2(quiet, 1) < 0 || dup2(quiet, 2) < 0) _exit(1);
      Serve(request[0], reply[1]);
    }
    close(request[0]);
    close(reply[1]);
    requests_ = request[1];
    replies_ = reply[0];
  }

  // How a child that read the input's variables ended (a waitpid status).
  int Try(std::string_view input) {
    uint32_t size = static_cast<uint32_t>(input.size());
    int status = 0;
    if (!Transfer(requests_, &size, sizeof size, false) ||
        !Transfer(requests_, const_cast<char*>(input.data()), size, false) ||
        !Transfer(replies_, &status, sizeof status, true)) {
      std::abort();
    }
    return status;
  }

 private:
  // The helper's loop; it ends when this process closes its end of the pipe.
  [[noreturn]] static void Serve(int requests, int replies) {
    for (;;) {
      uint32_t size = 0;
      if (!Transfer(requests, &size, sizeof size, true)) _exit(0);
      std::string input(size, '\0');
      if (!Transfer(requests, input.data(), size, true)) _exit(0);
      const pid_t child = fork();
      if (child == 0) {
        alarm(kTrialSeconds);
        // Runs before the fuzzer's own exit handler, which would take the exit for a crash.
        std::atexit([] { _exit(kRejected); });
        SetEnvironment(input);
        pc::ConfigureFromEnvironment();
        _exit(0);
      }
      int status = -1;
      pid_t waited = -1;
      while (child > 0 && (waited = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
      }
      if (waited != child) status = -1;
      if (!Transfer(replies, &status, sizeof status, false)) _exit(0);
    }
  }

  int requests_ = -1, replies_ = -1;
};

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

Trials trials;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::Install();
  std::string_view input(reinterpret_cast<const char*>(data), size);
  input = input.substr(0, input.find('\0'));  // what an environment variable can hold
  const int status = trials.Try(input);
  const bool rejected = WIFEXITED(status) && WEXITSTATUS(status) == kRejected;
  if (!rejected) {
    // Accepted; or the child failed otherwise, and the same read here lets the fuzzer see it.
    const std::string mode = SetEnvironment(input);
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
