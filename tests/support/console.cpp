#include "support/console.h"

#include <cstdio>

#include "zelmora/platform/pc.h"

namespace testsupport {
namespace {

// Passes everything on to the front end it replaced and adds the transcript at exit.
class EchoingFrontend : public pc::Frontend {
 public:
  explicit EchoingFrontend(pc::Frontend* inner) : inner_(inner) {}
  void OnPoll(pc::Poll what) override { inner_->OnPoll(what); }
  void OnKeyTaken() override { inner_->OnKeyTaken(); }
  uint64_t NowMicros() override { return inner_->NowMicros(); }
  void Sleep(uint64_t micros) override { inner_->Sleep(micros); }
  void OnSpeaker(uint16_t hz) override { inner_->OnSpeaker(hz); }
  void OnExit(int code) override {
    std::fprintf(stderr, "<<console>>%s<<mode %x keys %d>>\n", pc::ConsoleText().c_str(), pc::CurrentMode(),
                 pc::KeysWaiting());
    std::fflush(stderr);
    inner_->OnExit(code);
  }

 private:
  pc::Frontend* inner_;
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
  static EchoingFrontend echo(pc::CurrentFrontend());
  pc::SetFrontend(&echo);
}

std::string TranscriptPattern(const std::string& console, unsigned mode, int keysLeft) {
  char tail[48];
  std::snprintf(tail, sizeof tail, "<<mode %x keys %d>>", mode, keysLeft);
  return "<<console>>" + EscapeForRegex(console) + EscapeForRegex(tail);
}

}  // namespace testsupport
