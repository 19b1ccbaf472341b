// A front end for a program that uses the library's file routines only.
#include "tools/convert/library_frontend.h"

#include "zelmora/platform/pc.h"

namespace convert {
namespace {

class Quiet final : public pc::Frontend {
 public:
  void OnPoll(pc::Poll what) override {
    // Whoever waits for a key gets one: the message is reported, not shown.
    if ((what == pc::Poll::KeyCheck || what == pc::Poll::KeyRead) && pc::KeysWaiting() == 0) pc::PushKey(13, 0x1C);
  }
  uint64_t NowMicros() override { return now_; }
  void Sleep(uint64_t micros) override { now_ += micros; }
  void OnNotice(const char* /*kind*/, const char* text) override { message = text; }

  std::string message;

 private:
  uint64_t now_ = 0;
};

Quiet quiet;

}  // namespace

void UseQuietFrontend() { pc::SetFrontend(&quiet); }

std::string TakeLibraryMessage() {
  std::string message;
  message.swap(quiet.message);
  return message;
}

}  // namespace convert
