// The run walk, the row walk and the short copies under them against plain
// transcriptions: each opaque run of the table (each row) one clipped PutSpan
// (one byte store at a time into the picture), whatever the table, the place or
// the card. Random sprites, tables made by BuildHash and tables that do not fit
// their sprite at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "support/graphics.h"
#include "zelmora/core/byte_moves.h"
#include "zelmora/core/picture_target.h"
#include "zelmora/platform/pc.h"
#include "zelmora/sprite/sprite_walks.h"
#include "zelmora/zelmora.h"

namespace {

using zelmora::core::kPictureBytes;
using zelmora::core::kPictureRows;
using zelmora::core::kPictureWidth;

// Every copy of runs, with the longest run it takes.
struct RunCopy {
  const char* name;
  void (*copy)(uint8_t*, const uint8_t*, uint32_t);
  uint32_t longest;
};
constexpr RunCopy kRunCopies[] = {{"CopyBytes", zelmora::core::CopyBytes, 300},
                                  {"CopyRun", zelmora::core::CopyRun, 255}};

TEST(CopyBytes, CopiesExactlyItsBytesAtEveryLengthAndAlignment) {
  std::vector<uint8_t> source(400);
  for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<uint8_t>(i * 7 + 1);
  for (const RunCopy& c : kRunCopies) {
    for (uint32_t n = 0; n <= c.longest; ++n) {
      for (uint32_t shift = 0; shift < 8; ++shift) {
        std::vector<uint8_t> buffer(320, 0xEE);
        c.copy(buffer.data() + 8 + shift, source.data() + shift, n);
        for (uint32_t i = 0; i < buffer.size(); ++i) {
          const bool inside = i >= 8 + shift && i < 8 + shift + n;
          ASSERT_EQ(buffer[i], inside ? source[i - 8] : 0xEE)
              << c.name << ": length " << n << ", shift " << shift << ", byte " << i;
        }
      }
    }
  }
}

// The long moves at every skew of the destination within a cache line, and of the
// source, at the lengths around their turns of 64 bytes and around the end of the
// wide moves; the bytes before and after stay.
TEST(CopyBytes, LongMovesCopyExactlyTheirBytesAtEverySkew) {
  struct LongMove {
    const char* name;
    void (*move)(uint8_t*, const uint8_t*, uint32_t);
  };
  std::vector<LongMove> moves = {{"CopyBytes", zelmora::core::CopyBytes},
                                 {"CopyRun", zelmora::core::CopyRun},
                                 {"CopyLongRun", zelmora::core::CopyLongRun}};
  if (zelmora::core::WideMoves) moves.push_back({"MoveWide", zelmora::core::MoveWide});
  std::vector<uint32_t> lengths;
  for (uint32_t n = 65; n <= 300; ++n) lengths.push_back(n);
  for (const uint32_t n : {511u, 512u, 513u, 640u, 1000u, 4095u, 4096u, 4097u, 5000u}) lengths.push_back(n);
  constexpr uint32_t kRoom = 5000 + 3 * 64;
  std::vector<uint8_t> source(kRoom + 64);
  for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<uint8_t>(i * 13 + 5);
  alignas(64) static uint8_t buffer[kRoom], expected[kRoom];
  for (const LongMove& m : moves) {
    for (const uint32_t n : lengths) {
      for (uint32_t skew = 0; skew < 64; ++skew) {
        for (const uint32_t from : {0u, 1u, 33u}) {
          std::memset(buffer, 0xEE, n + 128);
          std::memset(expected, 0xEE, n + 128);
          std::memcpy(expected + 64 + skew, source.data() + from, n);
          m.move(buffer + 64 + skew, source.data() + from, n);
          ASSERT_EQ(std::memcmp(buffer, expected, n + 128), 0)
              << m.name << ": length " << n << ", destination skew " << skew << ", source at " << from;
        }
      }
    }
  }
}

// A long row moved onto itself a few bytes along, either way, comes out as memmove
// moves it: the wide moves must not store over bytes they have yet to load.
TEST(CopyBytes, LongMovesWithinOneBufferMoveAsMemmove) {
  std::vector<uint8_t> start(1400);
  for (std::size_t i = 0; i < start.size(); ++i) start[i] = static_cast<uint8_t>(i * 11 + 3);
  for (const uint32_t n : {65u, 200u, 640u}) {
    for (const int shift : {1, -1, 31, -31, 64, -64, 65, -65, 300}) {
      std::vector<uint8_t> buffer = start, expected = start;
      std::memmove(expected.data() + 400 + shift, expected.data() + 400, n);
      zelmora::core::CopyBytes(buffer.data() + 400 + shift, buffer.data() + 400, n);
      EXPECT_TRUE(buffer == expected) << "length " << n << ", moved by " << shift;
    }
  }
}

// One sprite with its table, the table either BuildHash's or any pairs at all.
struct RandomSprite {
  std::vector<uint8_t> pixels;
  std::vector<uint8_t> table;
  Sprite record{};
};

void MakeRandom(std::mt19937& random, RandomSprite& s) {
  const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  const uint16_t width = static_cast<uint16_t>(pick(0, 9) == 0 ? pick(240, 700) : pick(1, 90));
  const uint8_t height = static_cast<uint8_t>(pick(1, 24));
  const uint8_t planes = static_cast<uint8_t>(pick(1, 2));
  s.pixels.assign(uint32_t{width} * height * planes, 0);
  // Runs of 1 to `longest` pixels, opaque and transparent in turn.
  const int longest = pick(0, 2) == 0 ? 300 : 9;
  bool opaque = pick(0, 1) == 1;
  for (std::size_t i = 0; i < s.pixels.size();) {
    for (int k = pick(1, longest); k > 0 && i < s.pixels.size(); --k, ++i) s.pixels[i] = static_cast<uint8_t>(opaque ? pick(1, 255) : 0);
    opaque = !opaque;
  }
  s.record = Sprite{};
  s.record.pixels = s.pixels.data();
  s.record.width = width;
  s.record.height = height;
  s.record.shownRows = static_cast<uint8_t>(pick(0, height + 3));
  s.record.planes = planes;
  s.record.hashPlane = static_cast<uint8_t>(pick(0, planes - 1));
  if (pick(0, 3) != 0) {
    ASSERT_GT(BuildHash(s.record), 0u);
    s.table.assign(s.record.hash, s.record.hash + 2 * s.record.hashSize);
    FreeHash(s.record);
  } else {
    s.table.resize(2 * pick(1, 400));
    for (std::size_t i = 0; i < s.table.size(); i += 2) {
      s.table[i] = static_cast<uint8_t>(pick(0, 5) == 0 ? pick(0, 255) : pick(0, 12));
      s.table[i + 1] = static_cast<uint8_t>(pick(0, 1) * pick(1, 255));
    }
  }
  s.record.hash = s.table.data();
  s.record.hashSize = static_cast<uint16_t>(s.table.size() / 2);
}

// The walk as first written: a pair at a time, each opaque run stored with `span`.
template <typename Span>
void PlainRuns(const Sprite& s, int32_t x, int32_t y, int32_t slant, Span span) {
  const uint8_t* src = s.pixels + uint32_t{s.width} * s.height * s.hashPlane;
  const uint32_t planeBytes = uint32_t{s.width} * s.height;
  const int32_t rows = std::min(s.shownRows, s.height);
  uint32_t offset = 0, rowSum = 0;
  int32_t rowX = x, cx = x, cy = y;
  for (uint32_t p = 0; p < s.hashSize && cy - y < rows && offset < planeBytes; ++p) {
    const uint32_t length = std::min<uint32_t>(s.hash[2 * p], planeBytes - offset);
    if (s.hash[2 * p + 1] != 0) span(cx, cy, src + offset, length);
    offset += length;
    cx += static_cast<int32_t>(length);
    rowSum += length;
    if (rowSum >= s.width) {
      ++cy;
      rowX -= slant;
      cx = rowX;
      rowSum = 0;
    }
  }
}

// [x, x + len) cut to [0, width): false when nothing is left.
bool Cut(int32_t& x, const uint8_t*& src, uint32_t& len, int32_t width) {
  const int32_t first = std::max(x, 0);
  const int32_t end = std::min<int32_t>(x + static_cast<int32_t>(len), width);
  if (end <= first) return false;
  src += first - x;
  len = static_cast<uint32_t>(end - first);
  x = first;
  return true;
}

// PutSpan of what of [x, x + len) on row y lies on the 640 x 480 screen.
void ClippedPutSpan(int32_t x, int32_t y, const uint8_t* src, uint32_t len) {
  if (y >= 0 && y < 480 && Cut(x, src, len, 640)) {
    PutSpan(static_cast<int16_t>(x), static_cast<int16_t>(y), src, static_cast<uint16_t>(len));
  }
}

class Runs : public ::testing::TestWithParam<testsupport::Card> {
 protected:
  void SetUp() override { testsupport::StartGraphics(0x101, testsupport::MachineWith(GetParam())); }
};

TEST_P(Runs, PutSpriteStoresWhatOneClippedPutSpanPerRunStores) {
  std::mt19937 random(GetParam().granularityKB * 31 + GetParam().windowBAttributes);
  RandomSprite s;
  for (int round = 0; round < 200; ++round) {
    MakeRandom(random, s);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    // Mostly on the screen, in the rows around a bank's edge; now and then across its edges.
    const bool edges = pick(0, 3) == 0;
    const int16_t x = static_cast<int16_t>(edges ? pick(-400, 700) : pick(0, std::max(0, 640 - s.record.width)));
    const int16_t y = static_cast<int16_t>(edges ? pick(-30, 490) : pick(80, 420));
    const bool slant = pick(0, 1) == 1;
    const uint8_t plane = s.record.hashPlane, bank = static_cast<uint8_t>(pick(0, 4) * BankStep);
    const auto walked = testsupport::DrawnFromBank(bank, [&] { slant ? PutSpriteSlant(plane, x, y, s.record) : PutSprite(plane, x, y, s.record); });
    const auto plain = testsupport::DrawnFromBank(bank, [&] { PlainRuns(s.record, x, y, slant ? 1 : 0, ClippedPutSpan); });
    ASSERT_EQ(walked.second, plain.second) << "round " << round << ": window calls * 256 + bank";
    ASSERT_TRUE(walked.first == plain.first) << "round " << round << " at (" << x << ", " << y << ")";
    ASSERT_EQ(s.record.hash, s.table.data()) << "the table is the record's own";
  }
}

TEST_P(Runs, PutImageStoresWhatOneClippedPutSpanPerRowStores) {
  std::mt19937 random(GetParam().granularityKB * 7 + GetParam().windowBAttributes);
  RandomSprite s;
  for (int round = 0; round < 100; ++round) {
    MakeRandom(random, s);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const int16_t x = static_cast<int16_t>(pick(0, 2) == 0 ? pick(-400, 700) : pick(0, std::max(0, 640 - s.record.width)));
    const int16_t y = static_cast<int16_t>(pick(-30, 490));
    const bool slant = pick(0, 1) == 1;
    const uint8_t plane = s.record.hashPlane, bank = static_cast<uint8_t>(pick(0, 4) * BankStep);
    const auto walked = testsupport::DrawnFromBank(bank, [&] { slant ? PutImageSlant(plane, x, y, s.record) : PutImage(plane, x, y, s.record); });
    const auto plain = testsupport::DrawnFromBank(bank, [&] {
      const uint8_t* row = s.record.pixels + uint32_t{s.record.width} * s.record.height * plane;
      for (int32_t r = 0; r < std::min(s.record.shownRows, s.record.height); ++r, row += s.record.width) {
        ClippedPutSpan(x - (slant ? r : 0), y + r, row, s.record.width);
      }
    });
    ASSERT_EQ(walked.second, plain.second) << "round " << round << ": window calls * 256 + bank";
    ASSERT_TRUE(walked.first == plain.first) << "round " << round << " at (" << x << ", " << y << ")";
  }
}

TEST_P(Runs, TheRunWalkIntoThePictureStoresWhatPlainStoresDo) {
  std::mt19937 random(GetParam().granularityKB * 17 + GetParam().windowBAttributes);
  RandomSprite s;
  constexpr std::size_t kGuard = 1024;
  for (int round = 0; round < 200; ++round) {
    MakeRandom(random, s);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const int32_t x = pick(-300, 300), y = pick(-30, 210), slant = pick(0, 1);
    std::vector<uint8_t> walked(kGuard + kPictureBytes + kGuard, 0xA5), plain = walked;
    zelmora::sprite::WalkRuns(zelmora::core::PictureTarget{walked.data() + kGuard}, s.record.hashPlane, x, y,
                              s.record, slant);
    PlainRuns(s.record, x, y, slant, [&](int32_t cx, int32_t cy, const uint8_t* src, uint32_t len) {
      if (cy < 0 || cy >= kPictureRows || !Cut(cx, src, len, kPictureWidth)) return;
      for (uint32_t i = 0; i < len; ++i) plain[kGuard + cy * kPictureWidth + cx + i] = src[i];
    });
    ASSERT_TRUE(walked == plain) << "round " << round << " at (" << x << ", " << y << ")";
  }
}

// Tables of long runs that claim more than the plane: the rows near the plane's end
// are cut there, the rows with room to spare are not, on the screen and in the picture.
TEST_P(Runs, LongRunsStopAtThePlanesEndWhateverTheRowsRoom) {
  struct Case {
    uint16_t width;
    uint8_t height;
    uint8_t length;  // of every run
  };
  // The first four start a run inside the plane with fewer than 255 bytes left: a
  // run that is not cut there reads and stores past the plane.
  const Case cases[] = {{1, 254, 255}, {1, 230, 255}, {3, 80, 251}, {10, 23, 250}, {7, 40, 250}, {64, 6, 200},
                        {64, 9, 254},  {100, 5, 253}, {300, 3, 190}, {500, 2, 255}};
  constexpr std::size_t kGuard = 1024;
  for (const Case& c : cases) {
    std::vector<uint8_t> pixels(uint32_t{c.width} * c.height);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i % 251 + 1);
    // Opaque and transparent in turn, the pairs covering the plane several times over.
    std::vector<uint8_t> table;
    for (std::size_t sum = 0, i = 0; sum < 3 * pixels.size() + 600; sum += c.length, ++i) {
      table.push_back(c.length);
      table.push_back(static_cast<uint8_t>(i % 3 != 1));
    }
    Sprite s{};
    s.pixels = pixels.data();
    s.width = c.width;
    s.height = c.height;
    s.shownRows = c.height;
    s.planes = 1;
    s.hash = table.data();
    s.hashSize = static_cast<uint16_t>(table.size() / 2);
    for (const int16_t y : {int16_t{100}, int16_t{200}}) {
      const auto walked = testsupport::DrawnFromBank(0, [&] { PutSprite(0, 10, y, s); });
      const auto plain = testsupport::DrawnFromBank(0, [&] { PlainRuns(s, 10, y, 0, ClippedPutSpan); });
      ASSERT_EQ(walked.second, plain.second) << "width " << c.width << ", run " << int{c.length} << ": window calls";
      ASSERT_TRUE(walked.first == plain.first) << "width " << c.width << ", run " << int{c.length} << " at y " << y;
    }
    std::vector<uint8_t> walked(kGuard + kPictureBytes + kGuard, 0xA5), plain = walked;
    zelmora::sprite::WalkRuns(zelmora::core::PictureTarget{walked.data() + kGuard}, 0, 0, 20, s, 0);
    PlainRuns(s, 0, 20, 0, [&](int32_t cx, int32_t cy, const uint8_t* src, uint32_t len) {
      if (cy < 0 || cy >= kPictureRows || !Cut(cx, src, len, kPictureWidth)) return;
      for (uint32_t i = 0; i < len; ++i) plain[kGuard + cy * kPictureWidth + cx + i] = src[i];
    });
    ASSERT_TRUE(walked == plain) << "width " << c.width << ", run " << int{c.length} << " in the picture";
  }
}

INSTANTIATE_TEST_SUITE_P(Cards, Runs, ::testing::ValuesIn(testsupport::kCards), testsupport::CardName);

}  // namespace
