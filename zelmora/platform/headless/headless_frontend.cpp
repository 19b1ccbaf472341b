// The headless front end: feeds the script one event at a time (a recorded one
// at the polls that saw it), keeps the virtual clock, writes a snapshot each
// time the program takes a key and the run's frames as a GIF.
#include "zelmora/platform/headless/headless_frontend.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "zelmora/platform/headless/code_page.h"
#include "zelmora/platform/frontend/key_script.h"
#include "zelmora/platform/headless/snapshot.h"
#include "zelmora/platform/frontend/gif_recorder.h"
#include "zelmora/platform/frontend/input_record.h"
#include "zelmora/platform/frontend/machine_screen.h"
#include "zelmora/platform/frontend/pacing.h"
#include "zelmora/platform/platform.h"

namespace pc::headless {
namespace {

using frontend::IsInputPoll;
using frontend::ParseKeyScript;
using frontend::ScriptEvent;

class Headless final : public Frontend {
 public:
  Headless(std::vector<ScriptEvent> events, std::string snapshots, std::string gif,
           std::unique_ptr<frontend::InputRecord> record)
      : events_(std::move(events)),
        snapshots_(std::move(snapshots)),
        gifPath_(std::move(gif)),
        record_(std::move(record)) {
    timed_ = std::any_of(events_.begin(), events_.end(), [](const ScriptEvent& e) { return e.poll != 0; });
    if (snapshots_.empty()) return;
    std::error_code ignored;
    std::filesystem::create_directories(snapshots_, ignored);
  }

  void OnPoll(Poll what) override {
    if (what == Poll::Status) now_ += kMicrosPerStatusRead;
    SampleFrame();
    if (!IsInputPoll(what)) return;
    ++inputPolls_;
    if (timed_) {
      Replay();
      // Until its last event, a recorded run gives what it gave, when it gave it.
      if (next_ < events_.size()) return;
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
  void OnProgramEnd() {
    WriteSnapshot();
    SampleFrame(true);
    EndGif();
  }

  uint64_t NowMicros() override { return now_; }
  // What is on the screen when a delay starts is shown all through it.
  void Sleep(uint64_t micros) override {
    SampleFrame(true);
    now_ += micros;
  }

  void SetScripted(bool scripted) { scripted_ = scripted; }

 private:
  // The recorded events this poll saw in the recorded run, with its clock.
  void Replay() {
    while (next_ < events_.size() && events_[next_].poll <= inputPolls_) {
      const ScriptEvent& event = events_[next_++];
      now_ = std::max(now_, event.micros);
      Deliver(event);
    }
  }

  // One event into the machine, and into ZELMORA_RECORD with its moment.
  void Deliver(const ScriptEvent& event) {
    if (record_) record_->At(now_, inputPolls_);
    switch (event.kind) {
      case ScriptEvent::Kind::Key:
        PushKey(event.character, event.scan);
        if (record_) record_->Keystroke(event.character, event.scan);
        break;
      case ScriptEvent::Kind::Quit:
        if (record_) record_->Quit();
        Quit();
      case ScriptEvent::Kind::Move:
        ApplyMouse(event);
        if (record_) record_->MouseMoved();
        break;
      case ScriptEvent::Kind::Press:
      case ScriptEvent::Kind::Release:
        ApplyMouse(event);
        if (record_) record_->MouseButton(event.button, event.kind == ScriptEvent::Kind::Press);
        break;
    }
  }

  // Closing the window ended the recorded run as Ctrl+Break does.
  [[noreturn]] void Quit() {
    EndGif();
    platform::Exit(0);
  }

  // Once a frame of the card (70 a second of the virtual clock), and at the
  // start of each delay (`always`), the screen as it is goes to the GIF; a mode
  // of another size goes on in FILE-2.gif, ...
  void SampleFrame(bool always = false) {
    // Polls come by the million: one comparison decides until the next frame.
    if (gifPath_.empty() || (now_ < nextFrameMicros_ && !always) || ScreenWidth() == 0) return;
    const uint64_t frame = frontend::FrameAt(now_);
    nextFrameMicros_ = ((frame + 1) * 1000000 + frontend::kFrameHz - 1) / frontend::kFrameHz;
    const int width = ScreenWidth(), height = ScreenHeight();
    if (gif_.IsOpen() && (gif_.Width() != width || gif_.Height() != height)) EndGif();
    if (!gif_.IsOpen()) {
      if (gifFailed_) return;
      std::string path = gifPath_;
      if (++gifFiles_ > 1) {
        const std::filesystem::path file(gifPath_);
        const std::string name = file.stem().string() + "-" + std::to_string(gifFiles_) + file.extension().string();
        path = (file.parent_path() / name).string();
      }
      if (!gif_.Open(path, width, height)) {
        std::fprintf(stderr, "ZELMORA_GIF: cannot write %s%s\n", path.c_str(),
                     frontend::GifRecorder::Available() ? "" : " (this build has no giflib)");
        gifFailed_ = true;
        return;
      }
    }
    if (!gif_.Add(frontend::VisiblePixels(staging_), Dac(), now_)) {
      std::fprintf(stderr, "ZELMORA_GIF: cannot write %s\n", gif_.Path().c_str());
      gifFailed_ = true;
    }
  }

  void EndGif() {
    if (!gif_.IsOpen()) return;
    if (ScreenWidth() == gif_.Width() && ScreenHeight() == gif_.Height()) {
      gif_.Add(frontend::VisiblePixels(staging_), Dac(), now_);
    }
    const std::string path = gif_.Path();
    if (!gif_.Close(now_)) std::fprintf(stderr, "ZELMORA_GIF: cannot write %s\n", path.c_str());
  }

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
      Deliver(events_[next_++]);
      return true;
    }
    if (what == Poll::KeyRead || !Config().mousePresent) {
      while (NextIsMouse()) Deliver(events_[next_++]);
    }
    if (next_ == events_.size() || NextIsMouse()) return false;
    Deliver(events_[next_++]);
    return true;
  }

  bool NextIsMouse() const {
    if (next_ == events_.size()) return false;
    const ScriptEvent::Kind kind = events_[next_].kind;
    return kind != ScriptEvent::Kind::Key && kind != ScriptEvent::Kind::Quit;
  }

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
  bool timed_ = false;       // the script is a recorded run
  uint64_t inputPolls_ = 0;  // key checks, key reads and mouse polls so far
  std::string gifPath_;      // ZELMORA_GIF
  frontend::GifRecorder gif_;
  int gifFiles_ = 0;
  bool gifFailed_ = false;
  uint64_t nextFrameMicros_ = 0;  // where the next frame of the card starts
  std::vector<uint8_t> staging_;
  std::unique_ptr<frontend::InputRecord> record_;  // ZELMORA_RECORD: the script as the program took it
};

Headless* CreateHeadless(std::string_view script, const std::string& snapshots, const std::string& gif,
                         std::unique_ptr<frontend::InputRecord> record, std::string& error) {
  std::vector<ScriptEvent> events;
  if (!ParseKeyScript(script, events, error)) return nullptr;
  return new Headless(std::move(events), snapshots, gif, std::move(record));
}

// ZELMORA_KEYS itself, or with @FILE the file's contents (a recorded run).
bool ReadScriptSetting(const char* setting, std::string& script, std::string& error) {
  script = setting != nullptr ? setting : "";
  if (!script.starts_with('@')) return true;
  const std::string path = script.substr(1);
  std::error_code code;
  std::ifstream in(path, std::ios::binary);
  if (!std::filesystem::is_regular_file(path, code) || !in) {
    error = "ZELMORA_KEYS=@" + path + ": cannot read the file";
    return false;
  }
  script.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    error = "ZELMORA_KEYS=@" + path + ": cannot read the file";
    return false;
  }
  return true;
}

}  // namespace

Frontend* Create(std::string_view script, const std::string& snapshots, std::string& error) {
  return CreateHeadless(script, snapshots, "", nullptr, error);
}

Frontend* Instance() {
  static Headless* instance = [] {
    const char* snapshots = std::getenv("ZELMORA_SNAPSHOTS");
    const char* gif = std::getenv("ZELMORA_GIF");
    const char* keys = std::getenv("ZELMORA_KEYS");
    std::string script, error;
    Headless* frontend = ReadScriptSetting(keys, script, error)
                             ? CreateHeadless(script, snapshots != nullptr ? snapshots : "", gif != nullptr ? gif : "",
                                              frontend::InputRecord::FromEnvironment(), error)
                             : nullptr;
    if (frontend == nullptr) SettingError(error);
    frontend->SetScripted(keys != nullptr);
    std::atexit([] { instance->OnProgramEnd(); });
    return frontend;
  }();
  return instance;
}

}  // namespace pc::headless
