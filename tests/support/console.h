// Test helpers for programs that end: the console transcript reaches stderr when
// the program exits, so a death test can match all of it.
#pragma once
#include <string>

namespace testsupport {

// From now on, the program's exit writes "<<console>>", the console text and
// "<<mode M keys K>>" (the emulated PC's video mode in hex and the keystrokes left
// in its buffer) to stderr.
void EchoConsoleOnExit();

// A death-test pattern that matches exactly `console`, then video mode `mode` and
// `keysLeft` keystrokes still waiting.
std::string TranscriptPattern(const std::string& console, unsigned mode, int keysLeft = 0);

}  // namespace testsupport
