// The smoothing filter table: for any two colours the LibraryPalette entry nearest
// to their average, built once and kept in the filter file.
#include <cstdio>
#include <cstring>
#include <vector>

#include "zelmora/core/graphstate.h"
#include "zelmora/core/safe_file.h"
#include "zelmora/palette/filter_internal.h"
#include "zelmora/palette/match_internal.h"
#include "zelmora/palette/palette.h"
#include "zelmora/palette/translate.h"
#include "zelmora/platform/platform.h"
#include "zelmora/text/font.h"
#include "zelmora/text/message.h"

uint8_t* Filter1 = nullptr;
uint8_t* Filter2 = nullptr;

namespace zelmora::palette {
namespace {

constexpr uint32_t kHalfBytes = FilterFileBytes / 2;

// The LibraryPalette entry nearest to the average of colours e and j (MatchColor).
uint8_t Between(int e, int j, const PaletteComponents& library) {
  const uint8_t* ce = LibraryPalette + 3 * e;
  const uint8_t* cj = LibraryPalette + 3 * j;
  return MatchComponents(static_cast<int16_t>((ce[0] + cj[0]) >> 1), static_cast<int16_t>((ce[1] + cj[1]) >> 1),
                         static_cast<int16_t>((ce[2] + cj[2]) >> 1), library);
}

// Between() for the build, each average matched once: of the 32,895 pairs of the
// default palette only about 20,000 have averages of their own. Averages past
// 6 bits (a palette loaded with larger components) are matched uncached.
class AverageMatches {
 public:
  explicit AverageMatches(const PaletteComponents& library) : library_(library), found_(kAverages, kUnknown) {}

  uint8_t Between(int e, int j) {
    const uint8_t* ce = LibraryPalette + 3 * e;
    const uint8_t* cj = LibraryPalette + 3 * j;
    const int r = (ce[0] + cj[0]) >> 1, g = (ce[1] + cj[1]) >> 1, b = (ce[2] + cj[2]) >> 1;
    if ((r | g | b) > 63) return palette::Between(e, j, library_);
    int16_t& found = found_[r << 12 | g << 6 | b];
    if (found == kUnknown) found = palette::Between(e, j, library_);
    return static_cast<uint8_t>(found);
  }

 private:
  static constexpr size_t kAverages = 1 << 18;  // 6 bits each of red, green and blue
  static constexpr int16_t kUnknown = -1;
  const PaletteComponents& library_;
  std::vector<int16_t> found_;
};

// The file's table, when it is whole and its 84 samples of row 50 match the palette.
// A file of another length is not taken: its missing entries would be guesses.
bool LoadTable(const char* path) {
  std::FILE* file = zelmora::OpenForReading(path);
  if (file == nullptr) return false;
  std::fseek(file, 0, SEEK_END);
  const bool whole = std::ftell(file) == static_cast<long>(FilterFileBytes);
  std::fseek(file, 0, SEEK_SET);
  bool accepted = whole && std::fread(Filter1, 1, kHalfBytes, file) == kHalfBytes &&
                  std::fread(Filter2, 1, kHalfBytes, file) == kHalfBytes;
  PaletteComponents library;  // split once for all the matches
  SplitPalette(LibraryPalette, library);
  for (int k = 0; accepted && k < 252; k += 3) {
    accepted = GetFilter(static_cast<uint8_t>(k), 50) == Between(k, 50, library);
  }
  std::fclose(file);
  return accepted;
}

void BuildTable() {
  DrawColor = 144;
  BackColor = 220;
  TextOpaque = 1;
  MessageWindow(150, 200, 380, 90, "BUILD FILTER");
  PrintXY(170, 220, "Rebuild smooth filter, please wait...");
  PrintXY(170, 240, "Build block:");
  PaletteComponents library;
  SplitPalette(LibraryPalette, library);
  AverageMatches matches(library);
  for (int j = 0; j < 255; ++j) {
    TextOpaque = 1;
    PrintXY(290, 240, "%d", j);
    for (int e = j; e < 256; ++e) {
      const uint8_t f = matches.Between(e, j);
      SetFilter(static_cast<uint8_t>(e), static_cast<uint8_t>(j), f);
      SetFilter(static_cast<uint8_t>(j), static_cast<uint8_t>(e), f);
    }
  }
  SetFilter(255, 255, 255);
}

// The table replaces the file whole or not at all, so that a failed write never
// leaves a file that passes the sample check with wrong entries.
bool SaveTable(const char* path) {
  return zelmora::WriteFileSafely(path, [](std::FILE* file) {
    std::fwrite(Filter1, 1, kHalfBytes, file);
    std::fwrite(Filter2, 1, kHalfBytes, file);
  });
}

}  // namespace
}  // namespace zelmora::palette

using namespace zelmora::palette;

void SetFilter(uint8_t a, uint8_t b, uint8_t value) {
  if (Filter1 != nullptr && Filter2 != nullptr) FilterRow(b)[a] = value;
}

uint8_t GetFilter(uint8_t a, uint8_t b) { return Filter1 != nullptr && Filter2 != nullptr ? FilterRow(b)[a] : 0; }

void FreeFilter() {
  platform::FarFree(Filter1);
  platform::FarFree(Filter2);
  Filter1 = nullptr;
  Filter2 = nullptr;
}

uint8_t InitFilter() {
  if (Filter1 != nullptr && Filter2 != nullptr) return FilterPresent;
  FreeFilter();
  Filter1 = static_cast<uint8_t*>(platform::FarAlloc(kHalfBytes));
  if (Filter1 == nullptr) ShowError("No filter-1 memory. Exit.", ErrorFatal);
  Filter2 = static_cast<uint8_t*>(platform::FarAlloc(kHalfBytes));
  if (Filter2 == nullptr) ShowError("No filter-2 memory. Exit.", ErrorFatal);
  if (LoadTable(FilterFileName)) return FilterLoaded;
  BuildTable();
  if (!SaveTable(FilterFileName)) {
    ShowError("Filter file not saved...", ErrorWait);
    return FilterNotSaved;
  }
  PrintXY(360, 240, "Saved OK.");
  return FilterBuilt;
}
