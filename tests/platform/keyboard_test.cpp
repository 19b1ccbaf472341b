// The BIOS keyboard buffer: characters, extended keys as 0 and the scan code,
// the 16-keystroke limit and the call counts.
#include <gtest/gtest.h>

#include <vector>

#include "zelmora/platform/pc.h"
#include "zelmora/platform/platform.h"

namespace {

TEST(Keyboard, ExtendedKeysReadAsZeroThenTheScanCode) {
  struct Case {
    uint8_t character, scan;
    std::vector<uint8_t> reads;
  };
  const Case cases[] = {
      {'a', 0x1E, {'a'}},  {27, 0x01, {27}},     {0, 72, {0, 72}},   {0, 80, {0, 80}}, {0, 75, {0, 75}},
      {0, 77, {0, 77}},    {0, 0x47, {0, 0x47}}, {0, 0x53, {0, 0x53}}, {0, 0x3B, {0, 0x3B}}, {0, 0x44, {0, 0x44}},
  };
  pc::Configure({});
  for (const Case& c : cases) {
    ASSERT_TRUE(pc::PushKey(c.character, c.scan));
    pc::ResetCallCounts();
    std::vector<uint8_t> reads;
    while (platform::KeyAvailable()) reads.push_back(platform::ReadKeyNoEcho());
    EXPECT_EQ(reads, c.reads) << int{c.scan};
    EXPECT_EQ(pc::CallCount(0x16, 0x00), 1u);  // the scan code comes without a second call
    EXPECT_EQ(pc::CallCount(0x16, 0x01), c.reads.size() + 1);
  }
}

TEST(Keyboard, TheBufferHoldsSixteenKeystrokesInOrder) {
  pc::Configure({});
  for (int i = 0; i < 16; ++i) ASSERT_TRUE(pc::PushKey(static_cast<uint8_t>('A' + i), 0));
  EXPECT_FALSE(pc::PushKey('!', 0));
  EXPECT_EQ(pc::KeysWaiting(), 16);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(platform::ReadKeyNoEcho(), 'A' + i);
  EXPECT_EQ(pc::KeysWaiting(), 0);
  EXPECT_FALSE(platform::KeyAvailable());
  ASSERT_TRUE(pc::PushKey('z', 0));  // the ring wrapped
  EXPECT_EQ(platform::ReadKeyNoEcho(), 'z');
}

}  // namespace
