/*
 * Places a front end before the current one that dumps the console text, video mode and waiting
 * keys when the program exits, and builds the regular expression matching that dump. Both format
 * strings must stay the same.
 */
#include "support/console.h"

#include <cstdio>

#include "support/forwarding_frontend.h"
#include "zelmora/platform/pc.h"

namespace testsupport {
namespace {

// Passes everything on to the front end it replaced and adds the transcript at exit.
class EchoingFrontend : public ForwardingFrontend {
 public:
  using ForwardingFrontend::ForwardingFrontend;
  void OnExit(int code) override {
    std::fprintf(stderr, "<<console>>%s<<mode %x keys %d>>\n", pc::ConsoleText().c_str(), pc::CurrentMode(),
                 pc::KeysWaiting());
    std::fflush(stderr);
    inner_->OnExit(code);
  }
};

std::string EscapeForRegex(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (std::string("\\.[](){}*+?|^$").find(c) != std::string::npos) out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

void EchoConsoleOnExit() {
  // Static, so it outlives this call; it is built once, around the front end current at the first
  // call.
  static EchoingFrontend echo(pc::CurrentFrontend());
  pc::SetFrontend(&echo);
}

std::string TranscriptPattern(const std::string& console, unsigned mode, int keysLeft) {
  char tail[48];
  std::snprintf(tail, sizeof tail, "<<mode %x keys %d>>", mode, keysLeft);
  return "<<console>>" + EscapeForRegex(console) + EscapeForRegex(tail);
}

}  // namespace testsupport
