// The headless front end: input from ZELMORA_KEYS, virtual time, pictures of the
// screen in ZELMORA_SNAPSHOTS, and an end when a program asks for more input
// than its script holds.
#pragma once
#include "zelmora/platform/pc.h"

namespace pc::headless {

constexpr int kExhaustedExitCode = 99;
constexpr int kEmptyPollsBeforeExhausted = 100000;  // key checks and mouse polls with nothing left to give
constexpr uint64_t kMicrosPerStatusRead = 1;

Frontend* Instance();  // the one headless front end, set up from the environment on first use

}  // namespace pc::headless
