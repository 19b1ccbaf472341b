/*
 * Moves whole files to and from byte vectors in binary mode, and derives file names from the
 * running GoogleTest test.
 */
#include "support/files.h"

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

namespace testsupport {

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string OwnFile(const std::string& name) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string prefix = test ? std::string(test->test_suite_name()) + "." + test->name() + "." : "";
  for (char& c : prefix) {
    // Parameterized test names contain slashes, as in Cards/Disc, which would be taken for folders
    // in the path.
    if (c == '/') c = '_';
  }
  return prefix + name;
}

}  // namespace testsupport
