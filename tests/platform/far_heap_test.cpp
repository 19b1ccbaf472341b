// The far heap: refused sizes, accounting in paragraphs and the way back to the
// start size, resizing, and running out.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "zelmora/platform/pc.h"
#include "zelmora/platform/platform.h"

namespace {

TEST(FarHeap, RefusesEmptyAndOversizedBlocks) {
  pc::Configure({});
  const uint32_t start = platform::FarCoreLeft();
  EXPECT_GT(start, 550000u);
  EXPECT_LT(start, 600000u);
  // 65535 bytes is the largest block given out, as the allocation below shows; one byte more is
  // refused, and so is an empty request.
  for (uint32_t bytes : {0u, 65536u, 70000u, 0xFFFFFFFFu}) {
    EXPECT_EQ(platform::FarAlloc(bytes), nullptr) << bytes;
  }
  void* block = platform::FarAlloc(65535);
  ASSERT_NE(block, nullptr);
  for (uint32_t bytes : {0u, 65536u}) EXPECT_EQ(platform::FarRealloc(block, bytes), nullptr) << bytes;
  platform::FarFree(block);
  EXPECT_EQ(platform::FarCoreLeft(), start);
}

TEST(FarHeap, BlocksCostWholeParagraphsAndEveryByteComesBack) {
  pc::Configure({});
  const uint32_t start = platform::FarCoreLeft();
  struct Case {
    uint32_t bytes, cost;
  };
  // Costs round up to the next multiple of 16: 17 bytes take two paragraphs, 32 bytes, while 10256
  // is 641 paragraphs exactly and costs no more than itself.
  const Case cases[] = {{1, 16}, {16, 16}, {17, 32}, {10256, 10256}, {65535, 65536}};
  std::vector<void*> blocks;
  uint32_t spent = 0;
  for (const Case& c : cases) {
    blocks.push_back(platform::FarAlloc(c.bytes));
    ASSERT_NE(blocks.back(), nullptr);
    // Writes every byte asked for, so a block that is shorter than its request or overlaps the
    // heap's own records has a chance to show up in the accounting and the releases below.
    std::memset(blocks.back(), 0xEE, c.bytes);
    spent += c.cost;
    EXPECT_EQ(platform::FarCoreLeft(), start - spent) << c.bytes;
  }
  platform::FarFree(nullptr);
  for (void* block : blocks) platform::FarFree(block);
  // The address is stale here, so the heap has to notice that the block is gone. Crediting its 16
  // bytes again would lift the count above the start size.
  platform::FarFree(blocks.front());  // a second release is ignored
  EXPECT_EQ(platform::FarCoreLeft(), start);
}

TEST(FarHeap, ResizingKeepsTheBytesOrLeavesTheBlockAlone) {
  pc::MachineConfig machine;
  // The heap is small enough that the old and the new block do not fit side by side: 100 bytes
  // cost 112 and 900 cost 912, together 1024. The resize below works only if the old block's 112
  // are counted as free.
  machine.heapBytes = 1000;
  pc::Configure(machine);
  auto* block = static_cast<uint8_t*>(platform::FarAlloc(100));
  ASSERT_NE(block, nullptr);
  for (int i = 0; i < 100; ++i) block[i] = static_cast<uint8_t>(i);
  auto* grown = static_cast<uint8_t*>(platform::FarRealloc(block, 900));
  ASSERT_NE(grown, nullptr);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(grown[i], i);
  EXPECT_EQ(platform::FarCoreLeft(), 1000u - 912u);
  // 1001 bytes round up to 1008, more than the whole heap, so even giving back the block's own 912
  // does not make room.
  EXPECT_EQ(platform::FarRealloc(grown, 1001), nullptr);  // no room: the block stays as it was
  EXPECT_EQ(grown[99], 99);
  void* fresh = platform::FarRealloc(nullptr, 50);  // null resizes as a new block
  ASSERT_NE(fresh, nullptr);
  // 50 bytes cost 64, which leaves 24 of the 1000.
  EXPECT_EQ(platform::FarCoreLeft(), 1000u - 912u - 64u);
  platform::FarFree(fresh);
  // Shrinking keeps the first 10 bytes and gives back the rest: the cost falls from 912 to 16.
  auto* shrunk = static_cast<uint8_t*>(platform::FarRealloc(grown, 10));
  ASSERT_NE(shrunk, nullptr);
  EXPECT_EQ(shrunk[9], 9);
  EXPECT_EQ(platform::FarCoreLeft(), 1000u - 16u);
  platform::FarFree(shrunk);
  EXPECT_EQ(platform::FarCoreLeft(), 1000u);
}

TEST(FarHeap, FillingItUpReachesTheRefusal) {
  pc::MachineConfig machine;
  machine.heapBytes = 200000;
  pc::Configure(machine);
  std::vector<void*> blocks;
  while (void* block = platform::FarAlloc(60000)) blocks.push_back(block);
  // 60000 is 3750 whole paragraphs, so three blocks take 180000 and the fourth request finds only
  // 20000 left.
  EXPECT_EQ(blocks.size(), 3u);
  EXPECT_EQ(platform::FarCoreLeft(), 200000u - 3u * 60000u);
  // 20000 is 1250 paragraphs and uses up the heap to the last byte, so after it even a single
  // paragraph is refused.
  EXPECT_NE(platform::FarAlloc(20000), nullptr);
  EXPECT_EQ(platform::FarAlloc(16), nullptr);
}

TEST(FarHeap, BlocksFromBeforeAReconfigurationStayUsableButUncounted) {
  pc::Configure({});
  auto* old = static_cast<uint8_t*>(platform::FarAlloc(64));
  ASSERT_NE(old, nullptr);
  pc::Configure({});
  const uint32_t start = platform::FarCoreLeft();
  // The memory of the old block must outlive the new configuration, while its release must not be
  // credited to a heap that never paid for it.
  old[63] = 1;
  platform::FarFree(old);
  EXPECT_EQ(platform::FarCoreLeft(), start);
}

}  // namespace

namespace {

TEST(FarHeap, KnowsTheBytesLeftFromAnyAddressInsideItsBlocks) {
  pc::Configure({});
  auto* block = static_cast<uint8_t*>(platform::FarAlloc(100));
  auto* other = static_cast<uint8_t*>(platform::FarAlloc(30));
  uint8_t outside[8];
  // The answer follows the size asked for, not the paragraphs paid: 100 here, though the block
  // costs 112.
  EXPECT_EQ(platform::FarBytesFrom(block), 100u);
  EXPECT_EQ(platform::FarBytesFrom(block + 99), 1u);
  EXPECT_EQ(platform::FarBytesFrom(other + 10), 20u);
  EXPECT_EQ(platform::FarBytesFrom(outside), 0u);
  EXPECT_EQ(platform::FarBytesFrom(nullptr), 0u);
  platform::FarFree(block);
  EXPECT_EQ(platform::FarBytesFrom(other), 30u);
  platform::FarFree(other);
  EXPECT_EQ(platform::FarBytesFrom(other), 0u);
}

}  // namespace

namespace {

// Look-ups are remembered per block: a released, moved or reused block must never
// answer with the size it had before, and many blocks in turn still answer right.
TEST(FarHeap, AnswersForTheBlockAsItIsNowAfterReleaseMoveAndReuse) {
  pc::Configure({});
  auto* block = static_cast<uint8_t*>(platform::FarAlloc(100));
  // Asks once before the release, so that there is a remembered answer which could wrongly survive
  // it.
  EXPECT_EQ(platform::FarBytesFrom(block + 40), 60u);
  platform::FarFree(block);
  EXPECT_EQ(platform::FarBytesFrom(block + 40), 0u);
  auto* reused = static_cast<uint8_t*>(platform::FarAlloc(20));  // often at the same address
  EXPECT_EQ(platform::FarBytesFrom(reused), 20u);
  EXPECT_EQ(platform::FarBytesFrom(reused + 19), 1u);

  auto* moved = static_cast<uint8_t*>(platform::FarRealloc(reused, 500));
  ASSERT_NE(moved, nullptr);
  // Holds because the grown block lies elsewhere, so that the old address is inside no block any
  // more.
  EXPECT_EQ(platform::FarBytesFrom(reused), 0u);
  EXPECT_EQ(platform::FarBytesFrom(moved + 1), 499u);

  std::vector<uint8_t*> many;
  // Twelve live blocks of 10 to 120 bytes, asked in turn for three rounds, so each look-up follows
  // one for a different block. The last one, asked at offset 11, has 120 - 11 = 109 bytes left.
  for (uint32_t i = 1; i <= 12; ++i) many.push_back(static_cast<uint8_t*>(platform::FarAlloc(i * 10)));
  for (int round = 0; round < 3; ++round) {
    for (uint32_t i = 0; i < many.size(); ++i) EXPECT_EQ(platform::FarBytesFrom(many[i] + i), (i + 1) * 10 - i);
  }
  for (uint8_t* b : many) platform::FarFree(b);
  for (uint8_t* b : many) EXPECT_EQ(platform::FarBytesFrom(b), 0u);
  platform::FarFree(moved);
}

// The library keeps what FarBytesFrom said of a pointer while this count stays:
// every change of the blocks, and a new machine, must move it.
TEST(FarHeap, EveryChangeOfItsBlocksMovesTheChangeCount) {
  pc::Configure({});
  uint32_t last = platform::FarHeapChanges();
  // Compares with the count of the step before and then takes the new one over, so each call
  // covers just the one change made since the last. Zero is not accepted as a count either.
  const auto moved = [&last](const char* what) {
    const uint32_t now = platform::FarHeapChanges();
    EXPECT_NE(now, last) << what;
    EXPECT_NE(now, 0u) << what;
    last = now;
  };
  void* block = platform::FarAlloc(100);
  moved("taken");
  block = platform::FarRealloc(block, 300);
  moved("moved");
  platform::FarFree(block);
  moved("released");
  pc::Configure({});
  moved("a new machine");
  // Releasing null changes no block, so the count has to stand still and remembered answers stay
  // valid.
  platform::FarFree(nullptr);
  EXPECT_EQ(platform::FarHeapChanges(), last) << "nothing released";
}

}  // namespace
