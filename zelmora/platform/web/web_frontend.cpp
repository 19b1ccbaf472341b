// The page front end: presents from the program's polls when the picture
// changed, and hands the browser its turn on animation frames, while the
// program waits for a key, and during its delays.
#include "zelmora/platform/web/web_frontend.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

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

constexpr uint64_t kFrameHz = 70;              // the VGA's vertical frequency in these modes
constexpr uint64_t kTurnMicros = 16000;        // the longest the program runs before the browser's turn
constexpr uint64_t kIdleAfterMicros = 50000;   // key polling with nothing else that long is a key wait
constexpr uint64_t kIdleGapMicros = 200;       // polls closer than this belong to one waiting loop
constexpr uint64_t kShortestWaitMicros = 4000;  // a browser timer is no finer; shorter delays spin
constexpr uint64_t kCursorBlinkFrames = 8;     // the card's cursor: 8 frames on, 8 off
constexpr uint16_t kTextMode = 3;

class Page final : public Frontend {
 public:
  Page(frontend::Aspect aspect, int scale) : aspect_(aspect), scale_(scale), start_(NowMs()) {}

  void OnPoll(Poll what) override {
    const uint64_t now = NowMicros();
    if (what == Poll::Console) PublishConsole();
    TrackIdle(what, now);
    Service(now);
    if (idle_) {
      WaitTurn(MicrosToNextFrame(now), false, true);
    } else if (now - lastTurn_ >= kTurnMicros) {
      WaitTurn(kTurnMicros, true, false);
    }
    // The gap to the next poll is the program's own time, not ours.
    lastPoll_ = NowMicros();
  }

  uint64_t NowMicros() override { return static_cast<uint64_t>((NowMs() - start_) * 1000.0); }

  void Sleep(uint64_t micros) override {
    const uint64_t end = NowMicros() + micros;
    for (uint64_t now = NowMicros(); now < end; now = NowMicros()) {
      Service(now);
      if (end - now > kShortestWaitMicros) WaitTurn(std::min(end - now, MicrosToNextFrame(now)), false, true);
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

  static uint64_t Frame(uint64_t micros) { return micros * kFrameHz / 1000000; }

  static uint64_t MicrosToNextFrame(uint64_t now) {
    const uint64_t next = (Frame(now) + 1) * 1000000 / kFrameHz;
    return next > now ? next - now : 1;
  }

  // The browser's turn: up to `micros`, ended early by an animation frame or an
  // input event as asked. Whatever arrived is taken at once.
  void WaitTurn(uint64_t micros, bool untilFrame, bool untilInput) {
    Wait(static_cast<int>((micros + 999) / 1000), untilFrame, untilInput);
    lastTurn_ = NowMicros();
    Service(lastTurn_);
  }

  // A WaitKey loop polls the keyboard (and the mouse) back to back over a still
  // picture; once it has done so for a while, the page waits for input instead.
  void TrackIdle(Poll what, uint64_t now) {
    const bool keyPoll = what == Poll::KeyCheck || what == Poll::KeyRead || what == Poll::Mouse;
    if (!keyPoll || KeysWaiting() > 0 || now - lastPoll_ > kIdleGapMicros) {
      idleSince_ = now;
      idle_ = false;
    } else if (now - idleSince_ > kIdleAfterMicros) {
      idle_ = true;
    }
  }

  void Service(uint64_t now) {
    CheckMode();
    Pump(now);
    const uint64_t frame = Frame(now);
    if (frame != lastFrame_) {
      lastFrame_ = frame;
      Present(frame);
    }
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

  void FeedConsole() {
    const std::string& text = ConsoleText();
    if (text.size() < consumed_) {  // the machine was rebuilt
      console_.Clear();
      consumed_ = 0;
    }
    console_.Write(text.data() + consumed_, text.size() - consumed_);
    consumed_ = text.size();
  }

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

  // The visible screen's bytes from offset 0. A card with less memory than the
  // mode shows has nothing behind the rest, which reads as 0xFF there.
  const uint8_t* VisiblePixels() {
    const std::size_t bytes = static_cast<std::size_t>(ScreenWidth()) * ScreenHeight();
    const std::size_t installed = VideoMemorySize();
    if (installed >= bytes) return VideoMemory();
    staging_.assign(bytes, 0xFF);
    std::memcpy(staging_.data(), VideoMemory(), installed);
    return staging_.data();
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
      const uint8_t* pixels = VisiblePixels();
      if (!image_.GraphicsChanged(pixels, screen.width, screen.height, DacGeneration())) return;
      image_.DrawGraphics(pixels, screen.width, screen.height, Dac(), DacGeneration(), rgba_.data(), screen.width * 4);
    }
    Draw(rgba_.data(), screen.width, screen.height);
    idleSince_ = NowMicros();
    idle_ = false;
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
  std::size_t consumed_ = 0;  // console bytes already on the text screen
  frontend::ScreenImage image_{frontend::PixelOrder::Rgba};
  std::vector<uint8_t> rgba_;
  std::vector<uint8_t> staging_;
  bool laidOut_ = false;
  uint16_t mode_ = kTextMode;  // the mode shown; a PC starts in text mode
  uint64_t lastFrame_ = UINT64_MAX;
  uint64_t lastPoll_ = 0;
  uint64_t lastTurn_ = 0;
  uint64_t idleSince_ = 0;
  bool idle_ = false;
};

}  // namespace
}  // namespace pc::web

namespace pc {

Frontend* CreateWebFrontend() {
  if (!web::InPage()) return nullptr;
  return new web::Page(frontend::AspectSetting(), frontend::ScaleSetting());
}

}  // namespace pc
