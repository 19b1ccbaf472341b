// Key repeat of the held key.
#include "zelmora/platform/frontend/typematic.h"

#include <gtest/gtest.h>

namespace pc::frontend {
namespace {

TEST(Typematic, HeldKeyRepeatsAfterHalfASecondElevenTimesASecond) {
  Typematic t;
  t.Press(Key::ArrowUp, 1000);
  EXPECT_EQ(t.Due(1000 + kRepeatDelayMicros - 1), 0u);
  EXPECT_EQ(t.Due(1000 + kRepeatDelayMicros), 1u);
  EXPECT_EQ(t.Due(1000 + kRepeatDelayMicros + kRepeatPeriodMicros - 1), 0u);
  EXPECT_EQ(t.Due(1000 + kRepeatDelayMicros + kRepeatPeriodMicros), 1u);
  // The first second of repeating gives 11 in all (2 above), however the polls fall.
  uint32_t total = 0;
  const uint64_t end = 1000 + kRepeatDelayMicros + 1000000;
  for (uint64_t now = 1000 + kRepeatDelayMicros + kRepeatPeriodMicros + 1; now < end; now += 7000) total += t.Due(now);
  total += t.Due(end);
  EXPECT_EQ(total, 9u);
  EXPECT_EQ(t.Held(), Key::ArrowUp);
}

TEST(Typematic, LateReadingCountsEveryRepeatThatFellDue) {
  Typematic t;
  t.Press(Key::KeyA, 0);
  EXPECT_EQ(t.Due(kRepeatDelayMicros + 20 * kRepeatPeriodMicros), 21u);
  EXPECT_EQ(t.Due(kRepeatDelayMicros + 20 * kRepeatPeriodMicros), 0u);
}

TEST(Typematic, OnlyTheLastKeyPressedRepeatsAndItsReleaseEndsIt) {
  Typematic t;
  t.Press(Key::KeyA, 0);
  t.Press(Key::KeyB, 100000);
  t.Release(Key::KeyA);  // not the repeating key: B goes on
  EXPECT_EQ(t.Held(), Key::KeyB);
  EXPECT_EQ(t.Due(100000 + kRepeatDelayMicros), 1u);
  t.Release(Key::KeyB);
  EXPECT_EQ(t.Held(), Key::None);
  EXPECT_EQ(t.Due(10000000), 0u);
  t.Press(Key::KeyC, 0);
  t.Stop();
  EXPECT_EQ(t.Due(10000000), 0u);
}

}  // namespace
}  // namespace pc::frontend
