// Recorded runs: the record's syntax both ways, and a headless replay handing
// each event to the very poll that saw it in the recorded run, with its clock.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "machine_calls.h"
#include "support/script.h"
#include "zelmora/platform/frontend/input_record.h"
#include "zelmora/platform/frontend/key_script.h"
#include "zelmora/platform/pc.h"
#include "zelmora/platform/platform.h"

namespace {

using ::testing::ExitedWithCode;
using pc::frontend::FormatScriptEvent;
using pc::frontend::ParseKeyScript;
using pc::frontend::ScriptEvent;
using platformcheck::Call;
using testsupport::InstallScript;
using K = ScriptEvent::Kind;

ScriptEvent Key(uint8_t character, uint8_t scan) {
  ScriptEvent e{K::Key};
  e.character = character;
  e.scan = scan;
  return e;
}

ScriptEvent Mouse(K kind, int x, int y, uint8_t button = 1) {
  ScriptEvent e{kind};
  e.x = x;
  e.y = y;
  e.button = button;
  return e;
}

// Every event a window can give is written as a token that reads back as it.
TEST(RecordSyntax, EachEventIsWrittenAsATokenThatReadsBackTheSame) {
  struct Case {
    ScriptEvent event;
    const char* token;
  };
  const Case cases[] = {
      {Key(27, 0x01), "Esc"},           {Key(0, 0x48), "Up"},          {Key(0, 0x44), "F10"},
      {Key('a', 0x1E), "a"},            {Key('A', 0x1E), "A"},         {Key('?', 0x35), "?"},
      {Key(1, 0x1E), "key:1,30"},       {Key(0, 0x2D), "key:0,45"},    {Key('a', 0x00), "key:97,0"},
      {Key(' ', 0x00), "key:32,0"},     {Key(224, 0x48), "key:224,72"}, {Key(13, 0xE0), "key:13,224"},
      {Mouse(K::Move, 0, 479), "move:0,479"}, {Mouse(K::Press, 10, 20), "press:10,20"},
      {Mouse(K::Press, 10, 20, 2), "press:10,20,right"}, {Mouse(K::Release, 639, 0, 4), "release:639,0,middle"},
      {ScriptEvent{K::Quit}, "quit"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatScriptEvent(c.event), c.token);
    std::vector<ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(ParseKeyScript(pc::frontend::FormatMoment(12345678901, 42) + " " + c.token, events, error))
        << c.token << ": " << error;
    ASSERT_EQ(events.size(), 1u) << c.token;
    const ScriptEvent& e = events[0];
    EXPECT_EQ(e.kind, c.event.kind) << c.token;
    EXPECT_EQ(e.character, c.event.character) << c.token;
    EXPECT_EQ(e.scan, c.event.scan) << c.token;
    EXPECT_EQ(e.x, c.event.x) << c.token;
    EXPECT_EQ(e.y, c.event.y) << c.token;
    if (e.kind == K::Press || e.kind == K::Release) {
      EXPECT_EQ(e.button, c.event.button) << c.token;
    }
    EXPECT_EQ(e.micros, 12345678901u) << c.token;
    EXPECT_EQ(e.poll, 42u) << c.token;
  }
}

TEST(RecordSyntax, BadMomentsAndRawKeysAreNamed) {
  for (const char* bad : {"at:5", "at:1,0", "at:x,1", "at:1,2,3", "at:-1,2", "at:99999999999999999999,1", "key:256,1",
                          "key:1", "key:1,2,3", "key:a,1", "quit:1"}) {
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_FALSE(ParseKeyScript(std::string("a ") + bad + " b", events, error)) << bad;
    EXPECT_NE(error.find(std::string("'") + bad + "'"), std::string::npos) << error;
  }
  // Moments only go forward, in polls and in time.
  for (const char* backwards : {"at:10,5 a at:10,4 b", "at:10,5 a at:9,6 b"}) {
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_FALSE(ParseKeyScript(backwards, events, error)) << backwards;
  }
}

uint16_t Buttons() { return Call(0x33, 0x0003).bx; }

// Each event reaches the program at the key check, key read or mouse poll the
// record names, whatever kind it is, and the clock is at least the recorded one.
TEST(Replay, EventsArriveAtTheirPollWithTheirClock) {
  pc::Configure({});
  auto frontend = InstallScript("at:700000,3 a at:900000,5 press:10,20 at:950000,7 release:10,20 Q");
  Call(0x33, 0x0000);                                     // no poll
  EXPECT_FALSE(platform::KeyAvailable());                 // 1
  EXPECT_EQ(Buttons(), 0);                                // 2
  EXPECT_TRUE(platform::KeyAvailable());                  // 3: the key is there
  EXPECT_GE(pc::ClockMicros(), 700000u);
  EXPECT_LT(pc::ClockMicros(), 900000u);
  EXPECT_EQ(platform::ReadKeyNoEcho(), 'a');              // 4
  EXPECT_EQ(Buttons(), 1);                                // 5: the press
  const RegisterBlock at = Call(0x33, 0x0003);            // 6: still down, at (10, 20)
  EXPECT_EQ(at.bx, 1);
  EXPECT_EQ(at.cx, 40);
  EXPECT_EQ(at.dx, 20);
  // A blocking read waits out the polls up to the next moment; the release
  // and the key after it, in the same moment, come together.
  EXPECT_EQ(platform::ReadKeyNoEcho(), 'Q');
  EXPECT_EQ(Buttons(), 0);
  EXPECT_GE(pc::ClockMicros(), 950000u);
  pc::SetFrontend(nullptr);
}

TEST(Replay, AfterTheLastEventTheScriptsEndRulesApply) {
  EXPECT_EXIT(
      {
        pc::Configure({});
        auto frontend = InstallScript("at:10,2 x");
        platform::KeyAvailable();
        platform::ReadKeyNoEcho();
        platform::ReadKeyNoEcho();
      },
      ExitedWithCode(99), "input script exhausted");
}

// A closed window ends the replay there too, with the window's exit code 0.
TEST(Replay, QuitEndsTheProgramAtItsPoll) {
  EXPECT_EXIT(
      {
        pc::Configure({});
        auto frontend = InstallScript("at:10,3 quit");
        platform::KeyAvailable();
        platform::KeyAvailable();
        std::fprintf(stderr, "after two polls\n");
        platform::KeyAvailable();
        std::fprintf(stderr, "never here\n");
        std::exit(5);
      },
      ExitedWithCode(0), "after two polls\n$");
}

std::string TempPath(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

// The recorder's own lines, read back through ZELMORA_KEYS=@FILE.
TEST(Replay, ARecordWrittenByTheRecorderIsReplayedFromItsFile) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: no front end chosen yet
  const std::string path = TempPath("zelmora-record-replay.keys");
  {
    pc::Configure({});
    Call(0x33, 0x0000);
    std::FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    pc::frontend::InputRecord record(file);
    record.At(1000, 2);
    record.Keystroke(0, 0x3F);  // F5
    pc::MouseMoveTo(17, 33);
    record.At(2000, 4);
    record.MouseMoved();
    record.MouseButton(2, true);
    record.At(3000, 6);
    record.Keystroke(3, 0x2E);  // Ctrl+C
  }
  std::ifstream in(path);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "at:1000,2 F5\nat:2000,4 move:17,33\nat:2000,4 press:17,33,right\nat:3000,6 key:3,46\n");
  EXPECT_EXIT(
      {
        setenv("ZELMORA_FRONTEND", "headless", 1);
        setenv("ZELMORA_KEYS", ("@" + path).c_str(), 1);
        int polls = 0;
        while (!platform::KeyAvailable()) ++polls;
        const unsigned zero = platform::ReadKeyNoEcho();
        const unsigned scan = platform::ReadKeyNoEcho();
        const unsigned right = Buttons();
        const unsigned ctrlC = platform::ReadKeyNoEcho();
        std::fprintf(stderr, "%d %u,%u %u %u\n", polls, zero, scan, right, ctrlC);
        std::exit(0);
      },
      ExitedWithCode(0), "^1 0,63 2 3\n$");
  EXPECT_EXIT(
      {
        setenv("ZELMORA_FRONTEND", "headless", 1);
        setenv("ZELMORA_KEYS", "@/nonexistent/zelmora.keys", 1);
        platform::KeyAvailable();
      },
      ExitedWithCode(98), "ZELMORA_KEYS=@/nonexistent/zelmora.keys: cannot read the file");
  std::filesystem::remove(path);
}

// A headless run's ZELMORA_RECORD holds its plain script stamped with the polls
// that took each event, and replays to the same run.
TEST(Replay, AHeadlessRunRecordsItsScriptAsTheProgramTookIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: no front end chosen yet
  const std::string path = TempPath("zelmora-record-headless.keys");
  auto program = [] {
    setenv("ZELMORA_FRONTEND", "headless", 1);
    pc::Configure({});
    Call(0x33, 0x0000);
    while (!platform::KeyAvailable()) {
    }
    const unsigned a = platform::ReadKeyNoEcho();
    const RegisterBlock first = Call(0x33, 0x0003), second = Call(0x33, 0x0003);
    while (!platform::KeyAvailable()) {
    }
    const unsigned b = platform::ReadKeyNoEcho();
    std::fprintf(stderr, "%u %u,%u %u,%u %u\n", a, first.cx, first.dx, second.cx, second.dx, b);
    std::exit(0);
  };
  EXPECT_EXIT(
      {
        setenv("ZELMORA_KEYS", "a move:3,4 b", 1);
        setenv("ZELMORA_RECORD", path.c_str(), 1);
        program();
      },
      ExitedWithCode(0), "^97 12,4 12,4 98\n$");
  std::ifstream in(path);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "at:0,1 a\nat:0,3 move:3,4\nat:0,5 b\n");
  EXPECT_EXIT(
      {
        setenv("ZELMORA_KEYS", ("@" + path).c_str(), 1);
        program();
      },
      ExitedWithCode(0), "^97 12,4 12,4 98\n$");
  std::filesystem::remove(path);
}

}  // namespace
