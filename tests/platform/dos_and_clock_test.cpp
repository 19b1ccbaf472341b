// DOS get-version, the CD-ROM check, the clock, the speaker and the random numbers.
#include <gtest/gtest.h>

#include <vector>

#include "machine_calls.h"
#include "zelmora/platform/pc.h"
#include "zelmora/platform/platform.h"

namespace {

using platformcheck::Call;

TEST(DosServices, VersionAndCdromDrivesAreTheConfiguredOnes) {
  struct Case {
    uint8_t major, minor, oem, drives, first;
  };
  for (const Case& c : {Case{6, 22, 0xFF, 0, 0}, Case{7, 10, 0x00, 2, 3}, Case{3, 31, 0x16, 1, 25}}) {
    pc::MachineConfig machine;
    machine.dosMajor = c.major;
    machine.dosMinor = c.minor;
    machine.dosOem = c.oem;
    machine.cdromCount = c.drives;
    machine.cdromFirst = c.first;
    pc::Configure(machine);
    // DOS answers with the major number in AL and the minor in AH, so 6.22 comes back as AX
    // 0x1606; the OEM byte is in BH.
    const RegisterBlock version = Call(0x21, 0x3000);
    EXPECT_EQ(version.ax & 0xFF, c.major);
    EXPECT_EQ(version.ax >> 8, c.minor);
    EXPECT_EQ(version.bx >> 8, c.oem);
    // CX goes in as the marker 0x1234. With no drives it has to come back untouched; with two
    // drives from 3 on, BX is 2 and CX is 3.
    const RegisterBlock cdrom = Call(0x2F, 0x1500, 0, 0x1234);
    EXPECT_EQ(cdrom.bx, c.drives);
    EXPECT_EQ(cdrom.cx, c.drives != 0 ? c.first : 0x1234);  // without drives nothing is answered
    // Exactly one call in each round of the loop also shows that Configure starts the counts
    // afresh.
    EXPECT_EQ(pc::CallCount(0x21, 0x30), 1u);
    EXPECT_EQ(pc::CallCount(0x2F, 0x1500), 1u);
  }
}

TEST(Clock, DelaysAdvanceTheTimeOfDayFromMidnight) {
  pc::Configure({});
  const uint64_t start = pc::ClockMicros();
  platform::TimeOfDay t = platform::GetTimeOfDay();
  EXPECT_EQ(t.hour * 360000u + t.minute * 6000u + t.second * 100u + t.hundredths, start / 10000);
  // 1 h 2 min 3.04 s is 3723040 ms. The step is a 16-bit value, so the loop spends the time in 62
  // steps of 60000 and a last one of 3040.
  uint32_t ms = ((1 * 60 + 2) * 60 + 3) * 1000 + 40;
  while (ms > 0) {
    const uint16_t step = static_cast<uint16_t>(ms > 60000 ? 60000 : ms);
    platform::Delay(step);
    ms -= step;
  }
  EXPECT_EQ(pc::ClockMicros() - start, 3723040000u);
  t = platform::GetTimeOfDay();
  // The delay is a whole number of hundredths, so it can be added after the division. The hour is
  // not wrapped below, so start plus delay has to stay short of midnight.
  const uint64_t expected = start / 10000 + 372304;  // 01:02:03.04 after the start
  EXPECT_EQ(t.hour, expected / 360000);
  EXPECT_EQ(t.minute, expected / 6000 % 60);
  EXPECT_EQ(t.second, expected / 100 % 60);
  EXPECT_EQ(t.hundredths, expected % 100);
  EXPECT_EQ(pc::CallCount(0x21, 0x2C), 2u);
}

TEST(Speaker, ToneOnAndOff) {
  pc::Configure({});
  EXPECT_EQ(pc::SpeakerHz(), 0);
  platform::SoundOn(440);
  EXPECT_EQ(pc::SpeakerHz(), 440);
  platform::SoundOff();
  EXPECT_EQ(pc::SpeakerHz(), 0);
}

TEST(Random, TheStandardsExampleGeneratorUnseeded) {
  pc::Configure({});
  std::vector<int> values;
  for (int i = 0; i < 5; ++i) values.push_back(platform::Rand());
  // Unseeded means a state of 1: 1 * 1103515245 + 12345 is 1103527590, which divided by 65536 and
  // taken modulo 32768 gives 16838.
  EXPECT_EQ(values, (std::vector<int>{16838, 5758, 10113, 17515, 31051}));
  for (int i = 0; i < 10000; ++i) {
    const int v = platform::Rand();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 32767);
  }
}

TEST(Console, PrintedTextReachesTheConsoleWhole) {
  pc::Configure({});
  const std::string longLine(5000, 'x');
  // 5000 letters, a space, two digits, the percent sign and the newline make 5005.
  EXPECT_EQ(platform::ConsolePrintf("%s %d%%\n", longLine.c_str(), 42), 5005);
  platform::ConsoleWrite("ab\0c", 4);
  EXPECT_EQ(pc::ConsoleText(), longLine + " 42%\n" + std::string("ab\0c", 4));
}

}  // namespace
