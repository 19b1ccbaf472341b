// The filter file's check: a file of any length and bytes is either taken whole
// (its samples match the palette) or the table is built and saved over it.
#include <cstdlib>

#include "fuzz/harness.h"
#include "zelmora/zelmora.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::EnsureGraphics();
  static fuzz::Snapshot settings = [] {
    fuzz::Snapshot kept;
    kept.Keep(FilterFileName, DrawColor, BackColor, TextOpaque, TextX, TextY);
    return kept;
  }();
  const std::string path = fuzz::WriteInput(data, size, "filter.ovl");
  fuzz::Guarded([&] {
    FilterFileName = path.c_str();
    // Taken or built, the table is whole: a built one ends with entry (255, 255) = 255.
    if (InitFilter() == FilterBuilt && GetFilter(255, 255) != 255) std::abort();
  });
  FreeFilter();
  settings.Restore();
  return 0;
}
