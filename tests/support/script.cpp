/*
 * Builds a headless front end from a script and installs it by raw pointer, while ownership goes
 * back to the caller.
 */
#include "support/script.h"

#include <gtest/gtest.h>

#include "zelmora/platform/headless/headless_frontend.h"

namespace testsupport {

std::unique_ptr<pc::Frontend> InstallScript(const char* script, const std::string& folder) {
  std::string error;
  std::unique_ptr<pc::Frontend> frontend(pc::headless::Create(script, folder, error));
  EXPECT_NE(frontend, nullptr) << error;
  pc::SetFrontend(frontend.get());
  return frontend;
}

}  // namespace testsupport
