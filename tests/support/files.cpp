/*
 * Device nodes are created and later recognised through one table of device numbers, so the check
 * accepts exactly the number a node was made with. The file helpers raise no error themselves: a
 * failed open shows only as nothing written or an empty result.
 */
#include "support/files.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

namespace testsupport {

namespace {

dev_t DeviceNumber(Device device) {
  switch (device) {
    case Device::Null: return makedev(1, 3);
    case Device::Zero: return makedev(1, 5);
    case Device::Full: return makedev(1, 7);
  }
  return 0;
}

}  // namespace

bool MakeDeviceNode(const std::string& path, Device device) {
  return mknod(path.c_str(), S_IFCHR | 0600, DeviceNumber(device)) == 0;
}

bool IsDeviceNode(const std::string& path, Device device) {
  struct stat info {};
  // lstat looks at the path itself, so a link to a matching device fails the S_ISCHR test.
  return lstat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode) && info.st_rdev == DeviceNumber(device);
}

bool IsFifo(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // These iterators skip no whitespace, so the bytes come back raw.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string OwnFile(const std::string& name) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // Outside a running test there is no test info, and the name stays unprefixed.
  std::string prefix = test ? std::string(test->test_suite_name()) + "." + test->name() + "." : "";
  for (char& c : prefix) {
    // Parameterised tests have slashes in their names, which would otherwise be taken for folders.
    if (c == '/') c = '_';
  }
  return prefix + name;
}

}  // namespace testsupport
