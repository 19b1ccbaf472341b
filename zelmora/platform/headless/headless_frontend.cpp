// The headless front end: feeds the script one event at a time, keeps the
// virtual clock and writes a snapshot each time the program takes a key.
#include "zelmora/platform/headless/headless_frontend.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "zelmora/platform/headless/code_page.h"
#include "zelmora/platform/headless/key_script.h"
#include "zelmora/platform/headless/snapshot.h"
#include "zelmora/platform/platform.h"

namespace pc::headless {
namespace {

class Headless final : public Frontend {
 public:
  Headless(std::vector<ScriptEvent> events, std::string snapshots)
      : events_(std::move(events)), snapshots_(std::move(snapshots)) {
    if (snapshots_.empty()) return;
    std::error_code ignored;
    std::filesystem::create_directories(snapshots_, ignored);
  }

  void OnPoll(Poll what) override {
    switch (what) {
      case Poll::Status: now_ += kMicrosPerStatusRead; return;
      case Poll::KeyCheck:
      case Poll::KeyRead:
      case Poll::Mouse: break;
      default: return;
    }
    if (KeysWaiting() > 0 || ExtendedKeyPending() || HandOver(what)) {
      emptyPolls_ = 0;
      return;
    }
    if (what == Poll::KeyRead || ++emptyPolls_ >= kEmptyPollsBeforeExhausted) Exhausted();
  }

  void OnKeyTaken() override { WriteSnapshot(); }

  // A log has no screen to read: the window's kind and text as one line.
  void OnNotice(const char* kind, const char* text) override {
    std::string line = Cp866ToUtf8(text);
    for (char& c : line) {
      if (static_cast<unsigned char>(c) < ' ') c = ' ';
    }
    std::fflush(stdout);
    std::fprintf(stderr, "%s: %s\n", kind, line.c_str());
    std::fflush(stderr);
  }

  // The screen as the program leaves it, after the last keystroke's picture.
  void OnProgramEnd() { WriteSnapshot(); }

  uint64_t NowMicros() override { return now_; }
  void Sleep(uint64_t micros) override { now_ += micros; }

  void SetScripted(bool scripted) { scripted_ = scripted; }

 private:
  void WriteSnapshot() {
    if (snapshots_.empty()) return;
    char name[16];
    const bool text = ScreenWidth() == 0;
    std::snprintf(name, sizeof name, "%04u.%s", ++taken_, text ? "txt" : "png");
    const std::string path = snapshots_ + "/" + name;
    if (!(text ? WriteTextScreen(path) : WriteScreenPng(path))) {
      std::fprintf(stderr, "ZELMORA_SNAPSHOTS: cannot write %s\n", path.c_str());
    }
  }

  // Hands over the next event, in order, while the keyboard buffer is empty: a
  // mouse event to a mouse poll, so the program sees each press and release; a
  // key to a key check. A blocking read, or a machine without a mouse, lets the
  // mouse events before the key pass at once.
  bool HandOver(Poll what) {
    if (what == Poll::Mouse) {
      if (!NextIsMouse()) return false;
      ApplyMouse(events_[next_++]);
      return true;
    }
    if (what == Poll::KeyRead || !Config().mousePresent) {
      while (NextIsMouse()) ApplyMouse(events_[next_++]);
    }
    if (next_ == events_.size() || NextIsMouse()) return false;
    const ScriptEvent& key = events_[next_++];
    PushKey(key.character, key.scan);
    return true;
  }

  bool NextIsMouse() const { return next_ < events_.size() && events_[next_].kind != ScriptEvent::Kind::Key; }

  static void ApplyMouse(const ScriptEvent& event) {
    MouseMoveTo(event.x, event.y);
    uint8_t buttons = MouseButtons();
    if (event.kind == ScriptEvent::Kind::Press) buttons |= event.button;
    if (event.kind == ScriptEvent::Kind::Release) buttons &= static_cast<uint8_t>(~event.button);
    MouseSetButtons(buttons);
  }

  [[noreturn]] void Exhausted() {
    std::fflush(stdout);
    if (scripted_) {
      std::fprintf(stderr, "input script exhausted\n");
    } else {
      std::fprintf(stderr,
                   "input script exhausted: no ZELMORA_KEYS was given, and a headless run has no other input "
                   "(ZELMORA_KEYS=\"Space Esc\" gives it keys; with a display it opens a window)\n");
    }
    std::fflush(stderr);
    platform::Exit(kExhaustedExitCode);
  }

  bool scripted_ = true;  // false when the run was given no ZELMORA_KEYS at all
  std::vector<ScriptEvent> events_;
  std::size_t next_ = 0;
  int emptyPolls_ = 0;
  std::string snapshots_;
  unsigned taken_ = 0;
  uint64_t now_ = 0;
};


Headless* CreateHeadless(std::string_view script, const std::string& snapshots, std::string& error) {
  std::vector<ScriptEvent> events;
  if (!ParseKeyScript(script, events, error)) return nullptr;
  return new Headless(std::move(events), snapshots);
}

}  // namespace

Frontend* Create(std::string_view script, const std::string& snapshots, std::string& error) {
  return CreateHeadless(script, snapshots, error);
}

Frontend* Instance() {
  static Headless* instance = [] {
    const char* script = std::getenv("ZELMORA_KEYS");
    const char* snapshots = std::getenv("ZELMORA_SNAPSHOTS");
    std::string error;
    Headless* frontend = CreateHeadless(script != nullptr ? script : "", snapshots != nullptr ? snapshots : "", error);
    if (frontend == nullptr) SettingError(error);
    frontend->SetScripted(script != nullptr);
    std::atexit([] { instance->OnProgramEnd(); });
    return frontend;
  }();
  return instance;
}

}  // namespace pc::headless
