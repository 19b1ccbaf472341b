#include "support/error_window.h"

#include <cstdio>
#include <vector>

#include "support/forwarding_frontend.h"
#include "support/glyphs.h"
#include "zelmora/platform/pc.h"

namespace testsupport {

std::string ErrorMessageOnScreen() {
  // ShowError writes the message from (68, 120) in colour 255, one glyph every 9 pixels.
  std::string text;
  for (int i = 0; i < 60; ++i) {
    const std::vector<uint8_t> rows = CellRows(68 + 9 * i, 120, 14, 255);
    char found = '?';
    for (int g = 32; g < 127; ++g) {
      if (rows == GlyphRows(static_cast<uint8_t>(g))) {
        found = static_cast<char>(g);
        break;
      }
    }
    text += found;
  }
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

namespace {

// Passes everything to the machine's own front end; reports the window's text once.
class MessageReporter : public ForwardingFrontend {
 public:
  using ForwardingFrontend::ForwardingFrontend;
  void OnPoll(pc::Poll what) override {
    if (!reported_ && (what == pc::Poll::KeyCheck || what == pc::Poll::KeyRead)) {
      reported_ = true;
      std::fprintf(stderr, "<<message %s>>\n", ErrorMessageOnScreen().c_str());
    }
    inner_->OnPoll(what);
  }

 private:
  bool reported_ = false;
};

}  // namespace

void ReportAndCloseErrorWindow() {
  static MessageReporter reporter(pc::CurrentFrontend());
  pc::SetFrontend(&reporter);
  pc::PushKey(' ', 0x39);
}

}  // namespace testsupport
