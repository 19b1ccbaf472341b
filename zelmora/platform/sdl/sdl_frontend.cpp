// The window front end: presents from the program's polls, runs the retrace on
// the real clock, hands the desktop's input and sound to their helpers, and
// answers its own keys: pictures, GIF recording and full screen.
#include "zelmora/platform/sdl/sdl_frontend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "zelmora/platform/platform.h"
#include "zelmora/platform/sdl/desktop_input.h"
#include "zelmora/platform/sdl/presenter.h"
#include "zelmora/platform/sdl/speaker_audio.h"
#include "zelmora/platform/sdl/window_captures.h"
#include "zelmora/platform/frontend/input_record.h"
#include "zelmora/platform/frontend/machine_screen.h"
#include "zelmora/platform/frontend/pacing.h"
#include "zelmora/platform/frontend/picture_file.h"
#include "zelmora/platform/frontend/text_console.h"
#include "zelmora/platform/frontend/viewport.h"

namespace pc::sdl {

namespace {

using frontend::Aspect;
using frontend::FittingScale;
using frontend::Letterbox;
using frontend::Rect;
using frontend::ShownSize;
using frontend::Size;
using frontend::TextConsole;

constexpr uint64_t kPumpMicros = 1000;         // how often polls look at the desktop's events
constexpr uint64_t kCursorBlinkFrames = 8;     // the card's cursor: 8 frames on, 8 off
constexpr uint16_t kTextMode = 3;

using frontend::IsInputPoll;

// With no display SDL falls back to a driver that draws nowhere; a window there
// would be a program nobody sees, waiting for keys nobody can give. Only a user
// who names such a driver in SDL_VIDEODRIVER gets it.
bool ShowsWindow(const char* driver) {
  if (driver == nullptr) return false;
  const std::string name = driver;
  if (name != "offscreen" && name != "dummy") return true;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  return asked != nullptr && name == asked;
}

class Window final : public pc::Frontend {
 public:
  Window(SDL_Window* window, SDL_Renderer* renderer, Aspect aspect, int scale)
      : window_(window),
        renderer_(renderer),
        presenter_(std::in_place, renderer),
        aspect_(aspect),
        scale_(scale),
        start_(Clock::now()) {
    record_ = frontend::InputRecord::FromEnvironment();
    input_.SetObserver(record_.get());
    // The machine may still be starting up: it is first read at the first poll.
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    Resize(scale_ != 0 ? scale_ : DesktopScale(Shown()));
    UpdateTitle();
    SDL_ShowWindow(window_);
    SDL_ShowCursor(SDL_DISABLE);
    // Keys are read as keys: no input method gets between them and the BIOS.
    SDL_StopTextInput();
  }

  ~Window() override { Close(); }

  bool Ok() const { return presenter_ && presenter_->Ok(); }

  void OnPoll(pc::Poll what) override {
    // Input that arrives now is first seen by this poll, or else by the next one.
    if (IsInputPoll(what)) ++inputPolls_;
    seenBy_ = IsInputPoll(what) ? inputPolls_ : inputPolls_ + 1;
    const uint64_t now = NowMicros();
    keyWait_.Poll(what, now);
    if (keyWait_.Waiting()) WaitForEvents(now);
    Service(keyWait_.Waiting() ? NowMicros() : now);
    keyWait_.Done(NowMicros());
  }

  uint64_t NowMicros() override {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start_).count());
  }

  void Sleep(uint64_t micros) override {
    seenBy_ = inputPolls_ + 1;
    const uint64_t end = NowMicros() + micros;
    for (uint64_t now = NowMicros(); now < end; now = NowMicros()) {
      Service(now);
      const uint64_t after = NowMicros();
      if (after >= end) break;
      if (end - after > 2000) {
        WaitForEvents(after, end - after - 1000);
      } else {
        std::this_thread::yield();
      }
    }
    Service(NowMicros());
  }

  void OnSpeaker(uint16_t hz) override {
    if (hz != 0 && !speaker_) speaker_ = std::make_unique<SpeakerAudio>();
    if (speaker_) speaker_->Tone(hz, NowMicros());
  }

  void OnExit(int /*code*/) override { Close(); }

  // A program that returns from main ends without OnExit: its GIF is finished here.
  void OnProgramEnd() { captures_.StopRecording(NowMicros()); }

 private:
  using Clock = std::chrono::steady_clock;

  bool TextScreen() const { return mode_ == kTextMode || pc::ScreenWidth() == 0; }

  // The emulated screen in its own pixels, and as the window shows it at scale 1.
  Size Screen() const {
    if (TextScreen()) return {TextConsole::kWidth, TextConsole::kHeight};
    return {pc::ScreenWidth(), pc::ScreenHeight()};
  }
  Size Shown() const { return ShownSize(Screen().width, Screen().height, aspect_); }

  static int DesktopScale(Size shown) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    // Leave room for the window's frame.
    return FittingScale(shown, {usable.w * 9 / 10, usable.h * 9 / 10});
  }

  Rect Dest() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    return Letterbox(Shown(), {width, height});
  }

  void UpdateTitle() {
    char title[48];
    const Size size = TextScreen() ? Size{TextConsole::kColumns, TextConsole::kRows} : Screen();
    std::snprintf(title, sizeof title, "ZELMORA %dx%d", size.width, size.height);
    SDL_SetWindowTitle(window_, title);
  }

  // Sleeps until a desktop event arrives, the next frame is due, or `limit` passed.
  void WaitForEvents(uint64_t now, uint64_t limit = UINT64_MAX) {
    uint64_t wait = frontend::MicrosToNextFrame(now);
    if (limit < wait) wait = limit;
    // Rounded up, so the wait ends at the frame rather than just before it.
    if (wait > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>((wait + 999) / 1000));
  }

  void Service(uint64_t now) {
    if (window_ == nullptr) return;
    CheckMode();
    if (now - lastPump_ >= kPumpMicros) {
      lastPump_ = now;
      Pump(now);
    }
    if (frames_.Passed(now)) Present(frames_.Frame());
  }

  // A mode set clears the text screen (what was printed before it stays above
  // the clear). The window takes the new mode's size: at the scale the user
  // resized it to, else at ZELMORA_SCALE, else at the largest that fits the desktop.
  void CheckMode() {
    const uint16_t mode = pc::CurrentMode();
    if (mode == mode_) return;
    FeedConsole();
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    const bool userSized = width != setSize_.width || height != setSize_.height;
    const int userScale = FittingScale(Shown(), {width, height});
    mode_ = mode;
    repaint_ = true;
    if (mode_ == kTextMode) console_.Clear();
    if ((SDL_GetWindowFlags(window_) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN)) == 0) {
      Resize(userSized ? userScale : scale_ != 0 ? scale_ : DesktopScale(Shown()));
    }
    UpdateTitle();
  }

  // Sizes the window for the picture at `scale`; a window that would then reach
  // past the desktop is centred on it again.
  void Resize(int scale) {
    setSize_ = {Shown().width * scale, Shown().height * scale};
    SDL_SetWindowSize(window_, setSize_.width, setSize_.height);
    SDL_Rect usable{};
    int x = 0, y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &usable) == 0 &&
        (x < usable.x || y < usable.y || x + setSize_.width > usable.x + usable.w ||
         y + setSize_.height > usable.y + usable.h)) {
      SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
  }

  void FeedConsole() { consoleFeed_.Update(console_); }

  // Once per frame; the window is drawn again when the picture changed or the
  // desktop lost what it showed.
  void Present(uint64_t frame) {
    bool changed;
    if (TextScreen()) {
      FeedConsole();
      changed = presenter_->UploadText(console_, CardFont, (frame / kCursorBlinkFrames) % 2 == 0);
    } else {
      changed = presenter_->UploadGraphics(frontend::VisiblePixels(staging_), pc::ScreenWidth(),
                                          pc::ScreenHeight(), pc::Dac(), pc::DacGeneration());
    }
    if (changed) {
      keyWait_.Changed(NowMicros());
    }
    captures_.Frame(TextScreen(), NowMicros());
    if (!changed && !repaint_ && !windowPicture_) return;
    if (windowPicture_) {
      frontend::RgbPicture seen;
      presenter_->Show(Dest(), &seen);
      windowPicture_ = false;
      captures_.WindowPicture(seen);
    } else {
      presenter_->Show(Dest());
    }
    repaint_ = false;
  }

  // The window's own keys, down and up, stay here.
  bool WindowKeyEvent(const SDL_KeyboardEvent& key) {
    const WindowKey what = WindowKeyOf(key.keysym);
    if (what == WindowKey::None) return false;
    if (key.type != SDL_KEYDOWN || key.repeat != 0) return true;
    switch (what) {
      case WindowKey::ScreenPicture:
        if (TextScreen()) FeedConsole();
        captures_.ScreenPicture(TextScreen() ? &console_ : nullptr);
        break;
      case WindowKey::WindowPicture: windowPicture_ = true; break;
      case WindowKey::Recording: captures_.ToggleRecording(TextScreen(), NowMicros()); break;
      case WindowKey::FullScreen: ToggleFullScreen(); break;
      case WindowKey::None: break;
    }
    return true;
  }

  // Full screen on the desktop's own mode; the picture keeps its integer scale there.
  void ToggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    repaint_ = true;
  }

  void Pump(uint64_t now) {
    if (record_) record_->At(now, seenBy_);
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event, now);
    input_.Repeat(now);
  }

  void Handle(const SDL_Event& event, uint64_t now) {
    switch (event.type) {
      case SDL_QUIT: Quit(); break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET: repaint_ = true; break;
      case SDL_WINDOWEVENT: HandleWindow(event.window.event); break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (!WindowKeyEvent(event.key)) input_.Key(event.key, now);
        break;
      case SDL_MOUSEMOTION: input_.Motion(event.motion.x, event.motion.y, Screen(), Dest()); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: input_.Button(event.button.button, event.type == SDL_MOUSEBUTTONDOWN); break;
      default: break;
    }
  }

  void HandleWindow(uint8_t what) {
    switch (what) {
      case SDL_WINDOWEVENT_CLOSE: Quit(); break;
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_RESTORED: repaint_ = true; break;
      // A window that moves or resizes under a still pointer is no motion of the mouse.
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        repaint_ = true;
        input_.PointerLost();
        break;
      case SDL_WINDOWEVENT_MOVED: input_.PointerLost(); break;
      // The pointer may come back anywhere: motion counts from where it re-enters.
      case SDL_WINDOWEVENT_ENTER:
      case SDL_WINDOWEVENT_LEAVE: input_.PointerLost(); break;
      case SDL_WINDOWEVENT_FOCUS_LOST: input_.FocusLost(); break;
      default: break;
    }
  }

  // Closing the window is Ctrl+Break: the program ends at once, successfully.
  [[noreturn]] void Quit() {
    if (record_) record_->Quit();
    platform::Exit(0);
  }

  // The texture goes before its renderer, the renderer before its window.
  void Close() {
    captures_.StopRecording(NowMicros());
    input_.SetObserver(nullptr);
    record_.reset();
    speaker_.reset();
    presenter_.reset();
    if (window_ == nullptr) return;
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    renderer_ = nullptr;
    SDL_Quit();
  }

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  std::optional<Presenter> presenter_;
  std::unique_ptr<SpeakerAudio> speaker_;
  TextConsole console_;
  DesktopInput input_;
  Aspect aspect_;
  int scale_;  // ZELMORA_SCALE; 0 when unset
  Size setSize_{0, 0};  // the window size we asked for last
  uint16_t mode_ = kTextMode;  // the mode shown; a PC starts in text mode
  std::vector<uint8_t> staging_;  // the visible screen of a card too small for it
  frontend::ConsoleFeed consoleFeed_;
  Clock::time_point start_;
  uint64_t lastPump_ = 0;
  frontend::FrameTicker frames_;
  frontend::KeyWait keyWait_;
  bool repaint_ = true;
  std::unique_ptr<frontend::InputRecord> record_;  // ZELMORA_RECORD
  uint64_t inputPolls_ = 0;  // the program's key checks, key reads and mouse polls so far
  uint64_t seenBy_ = 1;      // the input poll that sees what arrives now
  WindowCaptures captures_;
  bool windowPicture_ = false;  // the next present reads what the window shows
};

}  // namespace

}  // namespace pc::sdl

namespace pc {

Frontend* CreateSdlFrontend() {
  using namespace sdl;
  // No display to ask: SDL's own attempt would only print its drivers' complaints first.
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) return nullptr;
  const Aspect aspect = frontend::AspectSetting();
  const int scale = frontend::ScaleSetting();
  // A window among others on the desktop: leave the compositor on.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // Ctrl+C and kill keep ending the program even while it does not poll.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return nullptr;
  if (!ShowsWindow(SDL_GetCurrentVideoDriver())) {
    SDL_Quit();
    return nullptr;
  }
  SDL_Window* window = SDL_CreateWindow("ZELMORA", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        TextConsole::kWidth, TextConsole::kHeight,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (renderer == nullptr) {
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_Quit();
    return nullptr;
  }
  auto* frontend = new Window(window, renderer, aspect, scale);
  if (!frontend->Ok()) {
    delete frontend;
    return nullptr;
  }
  static Window* shown = nullptr;
  if (shown == nullptr) std::atexit([] { shown->OnProgramEnd(); });
  shown = frontend;
  return frontend;
}

}  // namespace pc
