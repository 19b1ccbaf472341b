// Test helper: a front end that passes every call on to the one it stands in
// front of, so a test overrides only the calls it watches.
#pragma once
#include <cstdint>

#include "zelmora/platform/pc.h"

namespace testsupport {

class ForwardingFrontend : public pc::Frontend {
 public:
  explicit ForwardingFrontend(pc::Frontend* inner) : inner_(inner) {}
  void OnPoll(pc::Poll what) override { inner_->OnPoll(what); }
  void OnKeyTaken() override { inner_->OnKeyTaken(); }
  uint64_t NowMicros() override { return inner_->NowMicros(); }
  void Sleep(uint64_t micros) override { inner_->Sleep(micros); }
  void OnSpeaker(uint16_t hz) override { inner_->OnSpeaker(hz); }
  void OnExit(int code) override { inner_->OnExit(code); }
  void OnNotice(const char* kind, const char* text) override { inner_->OnNotice(kind, text); }

 protected:
  pc::Frontend* inner_;
};

}  // namespace testsupport
