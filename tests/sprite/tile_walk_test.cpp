// Tiles against their rows spelled one PutSpan at a time (no span for a row that
// lies wholly off the screen's columns): the same pixels, the same window calls
// and the same banks left behind, for random sizes, halves and places, many of
// them across bank boundaries or the screen's edges.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <utility>
#include <vector>

#include "sprite_check.h"
#include "support/graphics.h"
#include "zelmora/platform/pc.h"
#include "zelmora/zelmora.h"

namespace {

enum class Half { Both, Top, Bottom };
enum class Part { Whole, Left, Right };

// One row of the plain tile: len bytes of src at (x, line), as the tile routines
// place them; a row with nothing on the screen's columns is no span at all.
void Row(int32_t x, int32_t line, const uint8_t* src, uint32_t len) {
  if (len == 0 || x >= ScreenWidth || x + int32_t(len) <= 0) return;
  PutSpan(static_cast<int16_t>(x), static_cast<int16_t>(line), src, static_cast<uint16_t>(len));
}

// The tile drawing as written: upper rows 4i + 2 long, lower rows 2s - 2 - 4j.
void PlainTile(uint8_t plane, int32_t x, int32_t y, const Sprite& tile, Half half, Part part) {
  const int32_t s = tile.height, h = s / 2;
  const uint8_t* src = tile.pixels + uint32_t(s) * s * plane;
  const auto put = [&](uint32_t from, uint32_t n, int32_t left, int32_t line) {
    if (part == Part::Whole) Row(left, line, src + from, n);
    if (part == Part::Left) Row(left, line, src + from, n / 2);
    if (part == Part::Right) Row(x + 1, line, src + from + n / 2, n / 2);
  };
  uint32_t from = 0;
  if (half != Half::Bottom) {
    for (int32_t i = 0; i < h; ++i) {
      put(from, 4 * i + 2, x - 2 * i, y + i);
      from += 4 * i + 2;
    }
  }
  if (half == Half::Top) return;
  if (half == Half::Bottom) from = uint32_t(s) * s / 2;
  const int32_t line = half == Half::Bottom ? y : y + h;
  for (int32_t j = 0; j < h; ++j) {
    const uint32_t n = 2 * s - 2 - 4 * j;
    put(from, n, x - (s - 2 - 2 * j), line + j);
    from += n;
  }
}

void LibraryTile(uint8_t plane, int16_t x, int16_t y, Sprite& tile, Half half, Part part) {
  if (half == Half::Top) return PutTileTop(plane, x, y, tile);
  if (half == Half::Bottom) return PutTileBottom(plane, x, y, tile);
  if (part == Part::Left) return PutTileLeft(plane, x, y, tile);
  if (part == Part::Right) return PutTileRight(plane, x, y, tile);
  PutTile(plane, x, y, tile);
}

using Outcome = testsupport::MemoryOutcome;
using testsupport::DrawOverMemory;

class TileRows : public ::testing::TestWithParam<testsupport::Card> {
 protected:
  void SetUp() override { testsupport::StartGraphics(0x101, testsupport::MachineWith(GetParam())); }
};

// `count` random tiles of the sizes `size` picks, each drawn by the library and
// plainly over the same memory: the same window calls, banks and pixels. Returns
// how many of them reached a second bank.
int CompareRandomTiles(uint32_t seed, int count, const std::function<uint8_t(std::mt19937&)>& size) {
  std::mt19937 random(seed);
  const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  testsupport::FillBusy();
  const std::vector<uint8_t> memory(pc::VideoMemory(), pc::VideoMemory() + pc::VideoMemorySize());
  constexpr int kBankRows[] = {0, 102, 204, 307, 409, 480};  // and the screen's top and bottom
  int crossing = 0;
  Outcome routine, plain;
  for (int c = 0; c < count; ++c) {
    const uint8_t s = size(random);
    const uint8_t planes = static_cast<uint8_t>(pick(1, 3)), plane = static_cast<uint8_t>(pick(0, planes - 1));
    std::vector<uint8_t> pixels(std::size_t(s) * s * planes);
    for (uint8_t& p : pixels) p = static_cast<uint8_t>(pick(0, 255));
    Sprite tile = spritecheck::MakeSprite(s, s, planes, pixels);
    // Near a bank boundary or the screen's edges most of the time.
    const int16_t y = static_cast<int16_t>(pick(0, 3) ? kBankRows[pick(0, 5)] - pick(0, s) : pick(-s, 480));
    const int edge = pick(0, 1) ? s - 2 + pick(-1, 1) : 640 - s + pick(-1, 1);  // widest row at an edge
    const int16_t x = static_cast<int16_t>(pick(0, 2) ? pick(2 * s, 640 - 2 * s) : pick(0, 1) ? edge : pick(-2 * s, 640 + s));
    const Half half = static_cast<Half>(pick(0, 2));
    const Part part = half == Half::Both ? static_cast<Part>(pick(0, 2)) : Part::Whole;
    const uint8_t bank = static_cast<uint8_t>(pick(0, 4) * BankStep);
    DrawOverMemory(memory, bank, [&] { LibraryTile(plane, x, y, tile, half, part); }, routine);
    DrawOverMemory(memory, bank, [&] { PlainTile(plane, x, y, tile, half, part); }, plain);
    const auto where = ::testing::Message() << "size " << int(s) << " plane " << int(plane) << " at " << x << ","
                                            << y << " half " << int(half) << " part " << int(part);
    testsupport::ExpectSameOutcome(routine, plain, where);
    crossing += plain.windowCalls > 0;
    FreeSprite(tile);
    if (::testing::Test::HasFailure()) break;
  }
  return crossing;
}

TEST_P(TileRows, EveryTileRoutineStoresItsRowsAsOneSpanEach) {
  const int crossing = CompareRandomTiles(14, 1000, [](std::mt19937& random) {
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    return static_cast<uint8_t>(pick(0, 1) ? pick(1, 40) : pick(41, 120));  // odd sizes too
  });
  EXPECT_GT(crossing, 200) << "too few tiles reached a second bank";
}

// The common sizes have their rows spelled out apart from the rest: they, and the
// sizes beside them, store what any other size does.
TEST_P(TileRows, CommonSizesStoreTheirRowsAsAnyOtherSize) {
  const int crossing = CompareRandomTiles(24, 1500, [](std::mt19937& random) {
    constexpr uint8_t kSizes[] = {16, 24, 32};
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    return static_cast<uint8_t>(kSizes[pick(0, 2)] + (pick(0, 3) == 0 ? pick(-1, 1) : 0));
  });
  EXPECT_GT(crossing, 300) << "too few tiles reached a second bank";
}

// The common sizes' rows are spelled out as fixed moves: every routine of each, at
// every row a bank boundary can cut it (the crossing row split left of, inside and
// right of the tile's rows) and at every place across each screen edge, stores what
// its plain rows do.
TEST_P(TileRows, CommonSizesMeetEveryBankBoundaryAndEdge) {
  struct Case {
    Half half;
    Part part;
  };
  constexpr Case kRoutines[] = {{Half::Both, Part::Whole}, {Half::Top, Part::Whole}, {Half::Bottom, Part::Whole},
                                {Half::Both, Part::Left}, {Half::Both, Part::Right}};
  // The rows where a 64 KB bank ends on a 640-wide screen, and the column it ends at.
  struct Boundary {
    int row, column;
  };
  constexpr Boundary kBoundaries[] = {{102, 256}, {204, 512}, {307, 128}, {409, 384}};
  std::mt19937 random(32);
  testsupport::FillBusy();
  const std::vector<uint8_t> memory(pc::VideoMemory(), pc::VideoMemory() + pc::VideoMemorySize());
  Outcome routine, plain;
  for (const uint8_t s : {16, 24, 32}) {
    std::vector<uint8_t> pixels(std::size_t(s) * s * 2);
    for (uint8_t& p : pixels) p = static_cast<uint8_t>(random());
    Sprite tile = spritecheck::MakeSprite(s, s, 2, pixels);
    std::vector<std::pair<int16_t, int16_t>> places;
    for (const Boundary& b : kBoundaries) {
      for (int y = b.row - s; y <= b.row; ++y) {
        for (const int x : {b.column - s, b.column - 1, b.column, b.column + s}) places.emplace_back(x, y);
      }
    }
    for (int d = -2; d <= s + 1; ++d) {
      places.emplace_back(d, 240);                      // across the left edge
      places.emplace_back(640 - s + d, 240);            // across the right edge
      places.emplace_back(320, d - s);                  // across the top
      places.emplace_back(320, 480 - s + d);            // across the bottom
    }
    for (const Case& c : kRoutines) {
      for (const auto& [x, y] : places) {
        const uint8_t bank = static_cast<uint8_t>((x + y) % 5 * BankStep);
        DrawOverMemory(memory, bank, [&] { LibraryTile(1, x, y, tile, c.half, c.part); }, routine);
        DrawOverMemory(memory, bank, [&] { PlainTile(1, x, y, tile, c.half, c.part); }, plain);
        const auto where = ::testing::Message() << "size " << int(s) << " at " << x << "," << y << " half "
                                                << int(c.half) << " part " << int(c.part);
        ASSERT_EQ(routine.windowCalls, plain.windowCalls) << where;
        ASSERT_EQ(routine.writeBank, plain.writeBank) << where;
        ASSERT_EQ(routine.readBank, plain.readBank) << where;
        ASSERT_TRUE(routine.memory == plain.memory) << where;
      }
    }
    FreeSprite(tile);
  }
}

INSTANTIATE_TEST_SUITE_P(Cards, TileRows, ::testing::ValuesIn(testsupport::kCards), testsupport::CardName);

}  // namespace
