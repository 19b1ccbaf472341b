// Writes the walk demo's data files into the folder given (default: here).
#include <cstdio>

#include "demo/data/demo_data.h"

int main(int argc, char** argv) {
  const char* folder = argc > 1 ? argv[1] : ".";
  if (!demodata::WriteDemoData(folder)) {
    std::fprintf(stderr, "make_demo_data: cannot write the demo's files into %s\n", folder);
    return 1;
  }
  return 0;
}
