// Test helper: a headless front end fed by an input script, installed in front of
// the machine for the rest of the test.
#pragma once
#include <memory>
#include <string>

#include "zelmora/platform/pc.h"

namespace testsupport {

// Installs a headless front end with `script` (ZELMORA_KEYS syntax) and its
// snapshots in `folder` (none when empty); the test keeps it alive.
std::unique_ptr<pc::Frontend> InstallScript(const char* script, const std::string& folder = "");

}  // namespace testsupport
