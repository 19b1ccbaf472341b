// The page front end: presents from the program's polls when the picture
// changed, and hands the browser its turn on animation frames, while the
// program waits for a key, and during its delays.
#include "zelmora/platform/web/web_frontend.h"

#include <algorithm>
#include <string>
#include <vector>

#include "zelmora/platform/frontend/machine_screen.h"
#include "zelmora/platform/frontend/pacing.h"
#include "zelmora/platform/frontend/pc_input.h"
#include "zelmora/platform/frontend/screen_image.h"
#include "zelmora/platform/frontend/text_console.h"
#include "zelmora/platform/frontend/viewport.h"
#include "zelmora/platform/web/page_bridge.h"

namespace pc::web {
namespace {

using frontend::Rect;
using frontend::Size;
using frontend::TextConsole;

constexpr uint64_t kTurnMicros = 16000;        // the longest the program runs before the browser's turn
constexpr uint64_t kShortestWaitMicros = 4000;  // a browser timer is no finer; shorter delays spin
constexpr uint64_t kCursorBlinkFrames = 8;     // the card's cursor: 8 frames on, 8 off
constexpr uint16_t kTextMode = 3;

class Page final : public Frontend {
 public:
  Page(frontend::Aspect aspect, int scale) : aspect_(aspect), scale_(scale), start_(NowMs()) {}

  void OnPoll(Poll what) override {
    const uint64_t now = NowMicros();
    if (what == Poll::Console) PublishConsole();
    keyWait_.Poll(what, now);
    Service(now);
    if (keyWait_.Waiting()) {
      WaitTurn(frontend::MicrosToNextFrame(now), false, true);
    } else if (now - lastTurn_ >= kTurnMicros) {
      WaitTurn(kTurnMicros, true, false);
    }
    keyWait_.Done(NowMicros());
  }

  uint64_t NowMicros() override { return static_cast<uint64_t>((NowMs() - start_) * 1000.0); }

  void Sleep(uint64_t micros) override {
    const uint64_t end = NowMicros() + micros;
    for (uint64_t now = NowMicros(); now < end; now = NowMicros()) {
      Service(now);
      if (end - now > kShortestWaitMicros) {
        WaitTurn(std::min(end - now, frontend::MicrosToNextFrame(now)), false, true);
      }
    }
    Service(NowMicros());
  }

  void OnSpeaker(uint16_t hz) override { Tone(hz); }

  void OnExit(int code) override {
    PublishConsole();
    Ended(code);
  }

 private:
  bool TextScreen() const { return mode_ == kTextMode || ScreenWidth() == 0; }

  Size Screen() const {
    if (TextScreen()) return {TextConsole::kWidth, TextConsole::kHeight};
    return {ScreenWidth(), ScreenHeight()};
  }

  // The browser's turn: up to `micros`, ended early by an animation frame or an
  // input event as asked. Whatever arrived is taken at once.
  void WaitTurn(uint64_t micros, bool untilFrame, bool untilInput) {
    Wait(static_cast<int>((micros + 999) / 1000), untilFrame, untilInput);
    lastTurn_ = NowMicros();
    Service(lastTurn_);
  }

  void Service(uint64_t now) {
    CheckMode();
    Pump(now);
    if (frames_.Passed(now)) Present(frames_.Frame());
  }

  // A mode set clears the text screen (what was printed before it stays above the clear).
  void CheckMode() {
    const uint16_t mode = CurrentMode();
    if (mode == mode_) return;
    FeedConsole();
    mode_ = mode;
    if (mode_ == kTextMode) console_.Clear();
    laidOut_ = false;
  }

  void FeedConsole() { consoleFeed_.Update(console_); }

  // The text screen's lines for the page to show when the program has ended.
  void PublishConsole() {
    FeedConsole();
    std::string lines;
    for (int row = 0; row < TextConsole::kRows; ++row) {
      std::string line;
      for (int column = 0; column < TextConsole::kColumns; ++column) {
        const uint8_t c = console_.Cell(column, row);
        line += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : c == 0 ? ' ' : '?';
      }
      line.erase(line.find_last_not_of(' ') + 1);
      lines += line + "\n";
    }
    lines.erase(lines.find_last_not_of('\n') + 1);
    Console(lines.c_str());
  }

  // The canvas over the page's area: the shown size times the integer scale
  // that fits (or ZELMORA_SCALE), centred; shrunk, aspect kept, when even 1 is too big.
  void Layout() {
    int width = 0, height = 0;
    AreaSize(width, height);
    const Size shown = frontend::ShownSize(Screen().width, Screen().height, aspect_);
    Rect dest = frontend::Letterbox(shown, {width, height});
    if (scale_ != 0) {
      dest = {(width - shown.width * scale_) / 2, (height - shown.height * scale_) / 2, shown.width * scale_,
              shown.height * scale_};
    }
    web::Layout(Screen().width, Screen().height, dest.x, dest.y, dest.width, dest.height);
    laidOut_ = true;
  }

  // Once per frame, and only when the picture, the palette or the text changed.
  void Present(uint64_t frame) {
    if (!laidOut_) Layout();
    const Size screen = Screen();
    rgba_.resize(static_cast<std::size_t>(screen.width) * screen.height * 4);
    if (TextScreen()) {
      FeedConsole();
      const bool cursorOn = (frame / kCursorBlinkFrames) % 2 == 0;
      if (!image_.TextChanged(console_, cursorOn)) return;
      image_.DrawText(console_, CardFont, cursorOn, rgba_.data(), screen.width * 4);
    } else {
      const uint8_t* pixels = frontend::VisiblePixels(staging_);
      if (!image_.GraphicsChanged(pixels, screen.width, screen.height, DacGeneration())) return;
      image_.DrawGraphics(pixels, screen.width, screen.height, Dac(), DacGeneration(), rgba_.data(), screen.width * 4);
    }
    Draw(rgba_.data(), screen.width, screen.height);
    keyWait_.Changed(NowMicros());
  }

  void Pump(uint64_t now) {
    for (PageEvent event = NextEvent(); event.type != Event::None; event = NextEvent()) Handle(event, now);
    input_.Repeat(modifiers_, now);
  }

  void Handle(const PageEvent& event, uint64_t now) {
    switch (event.type) {
      case Event::KeyDown:
      case Event::KeyUp:
        modifiers_ = static_cast<uint8_t>(event.a);
        input_.Key(frontend::KeyFromCode(event.code), event.type == Event::KeyDown, event.b != 0, modifiers_, now);
        break;
      case Event::Motion: input_.Motion(event.a, event.b, Screen(), {0, 0, event.c, event.d}); break;
      case Event::Button: input_.Button(static_cast<uint8_t>(event.a), event.b != 0); break;
      case Event::PointerLost: input_.PointerLost(); break;
      case Event::FocusLost: input_.FocusLost(); break;
      case Event::Resize: laidOut_ = false; break;
      case Event::None: break;
    }
  }

  frontend::Aspect aspect_;
  int scale_;  // ZELMORA_SCALE; 0 when unset
  double start_;
  frontend::PcInput input_;
  uint8_t modifiers_ = 0;  // as the last key event had them
  TextConsole console_;
  frontend::ConsoleFeed consoleFeed_;
  frontend::ScreenImage image_{frontend::PixelOrder::Rgba};
  std::vector<uint8_t> rgba_;
  std::vector<uint8_t> staging_;
  bool laidOut_ = false;
  uint16_t mode_ = kTextMode;  // the mode shown; a PC starts in text mode
  frontend::FrameTicker frames_;
  frontend::KeyWait keyWait_;
  uint64_t lastTurn_ = 0;
};

}  // namespace
}  // namespace pc::web

namespace pc {

Frontend* CreateWebFrontend() {
  if (!web::InPage()) return nullptr;
  return new web::Page(frontend::AspectSetting(), frontend::ScaleSetting());
}

}  // namespace pc
