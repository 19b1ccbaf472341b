// Test helpers: files written and read back whole, as raw bytes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// A file with exactly these bytes (replacing what was there).
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

// Every byte of the file; empty when it cannot be read.
std::vector<uint8_t> ReadFile(const std::string& path);

// `name` prefixed with the running test's full name, so that tests running at the
// same time in one folder (instances of one suite too) never share a file.
std::string OwnFile(const std::string& name);

}  // namespace testsupport
