// The headless front end: input from ZELMORA_KEYS, virtual time, pictures of the
// screen in ZELMORA_SNAPSHOTS, and an end when a program asks for more input
// than its script holds.
#pragma once
#include <string>
#include <string_view>

#include "zelmora/platform/pc.h"

namespace pc::headless {

constexpr int kExhaustedExitCode = 99;
constexpr int kEmptyPollsBeforeExhausted = 100000;  // key checks and mouse polls with nothing left to give
constexpr uint64_t kMicrosPerStatusRead = 1;

// A headless front end fed by `script` (ZELMORA_KEYS syntax) that writes its
// snapshots into the folder `snapshots` (none when empty); null with `error`
// naming the bad token. The caller owns it.
Frontend* Create(std::string_view script, const std::string& snapshots, std::string& error);

Frontend* Instance();  // the one from ZELMORA_KEYS and ZELMORA_SNAPSHOTS; a bad script ends the program (98)

}  // namespace pc::headless
