// The main of every test program: the tests run in the program's own build folder,
// wherever it was started from, so that the files they write never land in the tree.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || chdir(program.parent_path().c_str()) != 0) {
    std::fprintf(stderr, "%s: cannot enter the folder of the test program\n", argv[0]);
    return 1;
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
