// ZELMORA_RECORD: every keystroke and mouse change the user gives the program,
// written as it happens in the ZELMORA_KEYS syntax, each after the `at:` token
// of its moment (the emulated clock, and the program's input poll that first
// sees it), so that ZELMORA_KEYS=@FILE gives a headless run the same input.
#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "zelmora/platform/frontend/pc_input.h"
#include "zelmora/platform/pc.h"

namespace pc::frontend {

// The polls a record counts: those at which the program can see input.
constexpr bool IsInputPoll(Poll what) { return what == Poll::KeyCheck || what == Poll::KeyRead || what == Poll::Mouse; }

class InputRecord final : public InputObserver {
 public:
  // The record ZELMORA_RECORD names; null when it is unset, or (said on
  // standard error) when the file cannot be made.
  static std::unique_ptr<InputRecord> FromEnvironment();
  explicit InputRecord(std::FILE* file) : file_(file) {}
  ~InputRecord() override;
  InputRecord(const InputRecord&) = delete;
  InputRecord& operator=(const InputRecord&) = delete;

  // The moment of the events that follow: `poll` counts the program's key
  // checks, key reads and mouse polls from 1, and is the first that sees them.
  void At(uint64_t micros, uint64_t poll) {
    micros_ = micros;
    poll_ = poll;
  }
  void Keystroke(uint8_t character, uint8_t scan) override;
  void MouseMoved() override;
  void MouseButton(uint8_t bit, bool down) override;
  void Quit();  // the window was closed: the program ends there

 private:
  void Write(const std::string& token);

  std::FILE* file_;
  uint64_t micros_ = 0;
  uint64_t poll_ = 1;
  bool failed_ = false;
};

}  // namespace pc::frontend
