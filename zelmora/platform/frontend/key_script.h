// The input script (ZELMORA_KEYS, read headless, written by ZELMORA_RECORD): key names, single characters, raw
// keystrokes and mouse events, separated by spaces; in a recorded run each
// event follows the `at:` token of its moment.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pc::frontend {

struct ScriptEvent {
  enum class Kind { Key, Move, Press, Release, Quit } kind;
  uint8_t character = 0, scan = 0;  // Key: the BIOS keystroke
  int x = 0, y = 0;                 // mouse events: the screen pixel
  uint8_t button = 1;               // Press and Release: 1 left, 2 right, 4 middle
  // A recorded event: the program's key check, key read or mouse poll (counted
  // from 1) that first saw it, and the emulated clock then. 0: not recorded.
  uint64_t poll = 0;
  uint64_t micros = 0;
};

// The events of `script`; on a bad token, false with `error` naming it.
bool ParseKeyScript(std::string_view script, std::vector<ScriptEvent>& events, std::string& error);

// The event's token (its `at:` left out): a key's name or character where one
// gives exactly its keystroke, else key:CHARACTER,SCAN.
std::string FormatScriptEvent(const ScriptEvent& event);
// The `at:MICROS,POLL` token that stamps the events after it.
std::string FormatMoment(uint64_t micros, uint64_t poll);

}  // namespace pc::frontend
