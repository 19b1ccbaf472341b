// The speaker's tone over the audio samples.
#include "zelmora/platform/frontend/tone_schedule.h"

#include <gtest/gtest.h>

namespace pc::frontend {
namespace {

constexpr int kRate = 44100;

// Samples of frequency `hz` among the next `count`.
int Count(ToneSchedule& schedule, int count, uint16_t hz) {
  int n = 0;
  for (int i = 0; i < count; ++i) n += schedule.NextSample() == hz ? 1 : 0;
  return n;
}

TEST(ToneSchedule, BeepShorterThanAnAudioBufferSoundsForItsLength) {
  ToneSchedule schedule(kRate);
  schedule.Set(1000, 10000);
  schedule.Set(0, 15000);  // off after 5 ms, before a single sample was played
  EXPECT_EQ(Count(schedule, 1024, 1000), kRate * 5 / 1000);
  EXPECT_EQ(Count(schedule, 1024, 0), 1024);
}

TEST(ToneSchedule, ToneAlreadyPlayedLongEnoughStopsAtOnce) {
  ToneSchedule schedule(kRate);
  schedule.Set(440, 0);
  EXPECT_EQ(Count(schedule, 4410, 440), 4410);  // 100 ms played
  schedule.Set(0, 50000);                       // though it was on only 50 ms
  EXPECT_EQ(schedule.NextSample(), 0);
  schedule.Set(0, 60000);  // off twice changes nothing
  EXPECT_EQ(schedule.NextSample(), 0);
}

TEST(ToneSchedule, NewToneReplacesWhatWasOwedAndAFrequencyChangeKeepsItsStart) {
  ToneSchedule schedule(kRate);
  schedule.Set(1000, 0);
  schedule.Set(0, 10000);
  schedule.Set(2000, 10000);
  EXPECT_EQ(Count(schedule, 100, 2000), 100);
  schedule.Set(3000, 10000 + 100 * 1000000 / kRate);
  schedule.Set(0, 10000 + 20000);  // the 2000-3000 Hz tone was on 20 ms in all
  EXPECT_EQ(Count(schedule, 2000, 3000), kRate * 20 / 1000 - 100);
}

}  // namespace
}  // namespace pc::frontend
