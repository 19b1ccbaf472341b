// Writing the record of a run's input.
#include "zelmora/platform/frontend/input_record.h"

#include <cstdlib>

#include "zelmora/platform/frontend/key_script.h"
#include "zelmora/platform/pc.h"

namespace pc::frontend {

// Turns the user's input into lines of script text as it arrives. The handlers fill a ScriptEvent,
// FormatScriptEvent makes its token, and Write puts the moment last set by At in front, so At has
// to run before the events it dates. FromEnvironment opens the file, and the record owns it until
// the destructor closes it.
std::unique_ptr<InputRecord> InputRecord::FromEnvironment() {
  const char* path = std::getenv("ZELMORA_RECORD");
  if (path == nullptr || *path == '\0') return nullptr;
  std::FILE* file = std::fopen(path, "w");
  if (file == nullptr) {
    std::fprintf(stderr, "ZELMORA_RECORD: cannot write %s\n", path);
    return nullptr;
  }
  return std::make_unique<InputRecord>(file);
}

InputRecord::~InputRecord() {
  // Closing can still fail on its own; the message is left out if Write has already reported a
  // failure.
  if (std::fclose(file_) != 0 && !failed_) {
    std::fprintf(stderr, "ZELMORA_RECORD: the record could not be written whole\n");
  }
}

void InputRecord::Keystroke(uint8_t character, uint8_t scan) {
  ScriptEvent event{ScriptEvent::Kind::Key};
  event.character = character;
  event.scan = scan;
  Write(FormatScriptEvent(event));
}

void InputRecord::MouseMoved() {
  ScriptEvent event{ScriptEvent::Kind::Move};
  // The event carries no position, so it is read here, at the time of the call.
  MousePosition(event.x, event.y);
  Write(FormatScriptEvent(event));
}

void InputRecord::MouseButton(uint8_t bit, bool down) {
  ScriptEvent event{down ? ScriptEvent::Kind::Press : ScriptEvent::Kind::Release};
  MousePosition(event.x, event.y);
  event.button = bit;
  Write(FormatScriptEvent(event));
}

void InputRecord::Quit() {
  Write("quit");
  std::fflush(file_);
}

// A line each, flushed, so that a run that crashes leaves its record behind.
void InputRecord::Write(const std::string& token) {
  const std::string line = FormatMoment(micros_, poll_) + " " + token + "\n";
  if (std::fputs(line.c_str(), file_) < 0 || std::fflush(file_) != 0) {
    // Reported once; later tokens are still tried.
    if (!failed_) std::fprintf(stderr, "ZELMORA_RECORD: cannot write the record\n");
    failed_ = true;
  }
}

}  // namespace pc::frontend
