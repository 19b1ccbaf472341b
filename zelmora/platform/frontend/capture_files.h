// Where the window's pictures and recordings go: the folder ZELMORA_CAPTURES
// names (the working folder by default), under names made of the program's
// name and the local time, so that one never replaces another.
#pragma once
#include <string>

namespace pc::frontend {

// A path not taken yet: FOLDER/PROGRAM-YYYYMMDD-HHMMSS[SUFFIX][-N].EXT, the
// folder created when missing; empty, with `error` saying why, when it cannot be.
std::string NewCapturePath(const std::string& suffix, const std::string& extension, std::string& error);

// Removes what a failed capture left at `path`: only a regular file, never a
// device or anything else a setting may name.
void RemovePartial(const std::string& path);

// One line on standard error: "WHAT: PATH" (or the reason it failed).
void Announce(const std::string& what, const std::string& path);

}  // namespace pc::frontend
