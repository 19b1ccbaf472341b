// The headless input script (ZELMORA_KEYS): parsed, and when it parses, played
// through a headless front end into the keyboard buffer and the mouse driver.
#include <cstdlib>
#include <memory>
#include <string_view>

#include "fuzz/harness.h"
#include "zelmora/platform/headless/headless_frontend.h"
#include "zelmora/platform/frontend/key_script.h"
#include "zelmora/platform/platform.h"

namespace {

std::size_t CountTokens(std::string_view script) {
  std::size_t tokens = 0;
  bool inToken = false;
  for (char c : script) {
    const bool blank = c == ' ' || c == '\t' || c == '\n';
    if (!blank && !inToken) ++tokens;
    inToken = !blank;
  }
  return tokens;
}

// Every keystroke the script put into the buffer, extended keys with their scan code.
void TakeKeys() {
  while (pc::KeysWaiting() > 0) {
    if (platform::ReadKeyNoEcho() == 0) platform::ReadKeyNoEcho();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    fuzz::FreshMachine();
    fuzz::SetKeyAnswers(false);  // the keys here are the script's own
    return true;
  }();
  (void)ready;
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  std::vector<pc::frontend::ScriptEvent> events;
  std::string error;
  if (!pc::frontend::ParseKeyScript(script, events, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  // One event per token, mouse coordinates as written (at most five digits).
  if (events.size() != CountTokens(script)) std::abort();
  for (const auto& event : events) {
    if (event.x < 0 || event.x > 99999 || event.y < 0 || event.y > 99999) std::abort();
  }
  std::unique_ptr<pc::Frontend> headless(pc::headless::Create(script, "", error));
  if (headless == nullptr) std::abort();
  for (std::size_t i = 0; i <= events.size(); ++i) {
    headless->OnPoll(pc::Poll::Mouse);
    headless->OnPoll(pc::Poll::KeyCheck);
    TakeKeys();
  }
  return 0;
}
