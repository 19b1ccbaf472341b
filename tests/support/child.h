// Test helper: a piece of a test run in a forked child, for what must not touch
// the test's own process (resource limits, mount namespaces, signals).
#pragma once
#include <functional>
#include <string>

namespace testsupport {

// What `body` returns, computed in a child process; "killed by signal N" or
// "exited with N" when the child did not get as far as returning.
std::string InChild(const std::function<std::string()>& body);

}  // namespace testsupport
