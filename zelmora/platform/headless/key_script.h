// The headless input script (ZELMORA_KEYS): key names, single characters and
// mouse events, separated by spaces.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pc::headless {

struct ScriptEvent {
  enum class Kind { Key, Move, Press, Release } kind;
  uint8_t character = 0, scan = 0;  // Key: the BIOS keystroke
  int x = 0, y = 0;                 // mouse events: the screen pixel
  uint8_t button = 1;               // Press and Release: 1 left, 2 right, 4 middle
};

// The events of `script`; on a bad token, false with `error` naming it.
bool ParseKeyScript(std::string_view script, std::vector<ScriptEvent>& events, std::string& error);

}  // namespace pc::headless
