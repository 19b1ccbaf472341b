// The headless front end: the input script, its end, the snapshots, and the
// errors for bad settings in the environment.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "machine_calls.h"
#include "support/script.h"
#include "zelmora/platform/headless/headless_frontend.h"
#include "zelmora/platform/frontend/key_script.h"
#include "zelmora/platform/pc.h"
#include "zelmora/platform/platform.h"

namespace {

using ::testing::ExitedWithCode;
using pc::frontend::ScriptEvent;
using platformcheck::Call;

// The tests go from the parser outwards: ParseKeyScript turns tokens into events, an installed
// script feeds them to the emulated keyboard and mouse as the program polls, and taking a key
// writes a snapshot when a folder was given. Keys and mouse events share one order, so the
// sequence of reads and polls in a test decides which event comes next. Cases that end the process
// run as death tests, where exit code and message are matched from outside. Tests that install a
// script in the parent process call SetFrontend(nullptr) while the front end object is still
// alive.
TEST(KeyScript, TokensBecomeKeystrokesAndMouseEvents) {
  struct Case {
    const char* token;
    ScriptEvent::Kind kind;
    // Keys without a character carry 0 and are told apart by scan alone, as Up is by 72. A letter
    // keeps its case while the scan names the physical key: Q is 'Q' with 0x10.
    uint8_t character, scan;
    int x, y;
    // A mask with 1 for left, 2 for right and 4 for middle; 1 is also what key and move events
    // hold, and presses that name no button.
    uint8_t button;
  };
  using K = ScriptEvent::Kind;
  const Case cases[] = {
      {"Esc", K::Key, 27, 0x01, 0, 0, 1},       {"Enter", K::Key, 13, 0x1C, 0, 0, 1},
      {"Backspace", K::Key, 8, 0x0E, 0, 0, 1},  {"Tab", K::Key, 9, 0x0F, 0, 0, 1},
      {"Space", K::Key, ' ', 0x39, 0, 0, 1},    {"Up", K::Key, 0, 72, 0, 0, 1},
      {"Down", K::Key, 0, 80, 0, 0, 1},         {"Left", K::Key, 0, 75, 0, 0, 1},
      {"Right", K::Key, 0, 77, 0, 0, 1},        {"Home", K::Key, 0, 71, 0, 0, 1},
      {"End", K::Key, 0, 79, 0, 0, 1},          {"PgUp", K::Key, 0, 73, 0, 0, 1},
      {"PgDn", K::Key, 0, 81, 0, 0, 1},         {"Ins", K::Key, 0, 82, 0, 0, 1},
      {"Del", K::Key, 0, 83, 0, 0, 1},          {"F1", K::Key, 0, 59, 0, 0, 1},
      {"F10", K::Key, 0, 68, 0, 0, 1},          {"a", K::Key, 'a', 0x1E, 0, 0, 1},
      {"Q", K::Key, 'Q', 0x10, 0, 0, 1},        {"7", K::Key, '7', 0x08, 0, 0, 1},
      {"?", K::Key, '?', 0x35, 0, 0, 1},        {"move:12,34", K::Move, 0, 0, 12, 34, 1},
      {"press:5,6", K::Press, 0, 0, 5, 6, 1},   {"press:5,6,right", K::Press, 0, 0, 5, 6, 2},
      {"release:639,479,middle", K::Release, 0, 0, 639, 479, 4},
  };
  for (const Case& c : cases) {
    std::vector<ScriptEvent> events;
    std::string error;
    // The blanks before the token and the tab after it must be skipped without yielding events of
    // their own.
    ASSERT_TRUE(pc::frontend::ParseKeyScript(std::string("  ") + c.token + "\t", events, error)) << c.token;
    ASSERT_EQ(events.size(), 1u) << c.token;
    const ScriptEvent& e = events[0];
    EXPECT_EQ(e.kind, c.kind) << c.token;
    EXPECT_EQ(e.character, c.character) << c.token;
    EXPECT_EQ(e.scan, c.scan) << c.token;
    EXPECT_EQ(e.x, c.x) << c.token;
    EXPECT_EQ(e.y, c.y) << c.token;
    EXPECT_EQ(e.button, c.button) << c.token;
  }
}

TEST(KeyScript, AnUnknownTokenIsNamedInTheError) {
  // Names are case-sensitive, a move takes no button, coordinates cannot be negative, and a lone
  // byte above ASCII is no key.
  for (const char* bad : {"Escape", "F11", "up", "move:1", "move:1,2,left", "press:x,2", "press:1,2,side",
                          "release:-1,2", "ab", "\x80"}) {
    std::vector<ScriptEvent> events;
    std::string error;
    // Valid tokens stand on both sides, so the error has to pick out the bad one rather than quote
    // the whole script.
    EXPECT_FALSE(pc::frontend::ParseKeyScript(std::string("a ") + bad + " b", events, error)) << bad;
    EXPECT_NE(error.find(std::string("'") + bad + "'"), std::string::npos) << error;
  }
}

using testsupport::InstallScript;

// Each call is itself a poll and may consume a script event, so an added call changes what the
// lines after it see.
uint16_t MouseButtons() { return Call(0x33, 0x0003).bx; }

TEST(HeadlessScript, EventsArriveInOrderOneKeyAtATime) {
  pc::Configure({});
  Call(0x33, 0x0000);
  // The horizontal range ends at 4 * 639 = 2556, so the script's x of 10 is reported as 40 and 30
  // as 120; y is reported unscaled.
  Call(0x33, 0x0007, 0, 0, 2556);
  Call(0x33, 0x0008, 0, 0, 479);
  auto frontend = InstallScript("a Up press:10,20 release:10,20 move:30,40 Esc");
  EXPECT_EQ(pc::KeysWaiting(), 0);
  EXPECT_EQ(MouseButtons(), 0);  // the mouse waits until the keys before it are taken
  // KeysWaiting only counts the buffer, while this call lets the script deliver. The count then
  // goes to 1 and not to 3, though the script holds three keys.
  EXPECT_TRUE(platform::KeyAvailable());
  EXPECT_EQ(pc::KeysWaiting(), 1);
  EXPECT_EQ(platform::ReadKeyNoEcho(), 'a');
  // Up has no character, so it takes two reads: 0 first, then the scan code 72.
  EXPECT_EQ(platform::ReadKeyNoEcho(), 0);
  EXPECT_EQ(platform::ReadKeyNoEcho(), 72);
  EXPECT_EQ(MouseButtons(), 1);  // the press, seen by one poll
  const RegisterBlock at = Call(0x33, 0x0003);  // the release at the same place
  EXPECT_EQ(at.bx, 0);
  EXPECT_EQ(at.cx, 40);
  EXPECT_EQ(at.dx, 20);
  const RegisterBlock moved = Call(0x33, 0x0003);
  EXPECT_EQ(moved.cx, 120);
  EXPECT_EQ(moved.dx, 40);
  EXPECT_EQ(platform::ReadKeyNoEcho(), 27);
  pc::SetFrontend(nullptr);
}

TEST(HeadlessScript, WithoutAMouseTheMouseEventsDoNotHoldUpTheKeys) {
  pc::MachineConfig machine;
  // Nothing will poll a mouse that is absent, so the press and release have to be passed over for
  // 'x' to be reached.
  machine.mousePresent = false;
  pc::Configure(machine);
  auto frontend = InstallScript("press:1,1 release:1,1 x");
  EXPECT_TRUE(platform::KeyAvailable());
  EXPECT_EQ(platform::ReadKeyNoEcho(), 'x');
  pc::SetFrontend(nullptr);
}

TEST(HeadlessScript, TimeIsVirtual) {
  pc::Configure({});
  auto frontend = InstallScript("");
  const uint64_t start = pc::ClockMicros();
  platform::Delay(60000);
  // 60,000 ms are exactly 60,000,000 microseconds; the exact comparison holds because the clock
  // moves by the delay asked for and not by real time.
  EXPECT_EQ(pc::ClockMicros() - start, 60000000u);
  pc::SetFrontend(nullptr);
}

// The first read takes 'a'; the second finds no key in buffer or script and ends the process
// instead of waiting. The anchored pattern requires the message to be all that is written to
// stderr.
TEST(HeadlessScript, AReadAfterTheLastKeyEndsTheProgram) {
  EXPECT_EXIT(
      {
        pc::Configure({});
        auto frontend = InstallScript("a");
        platform::ReadKeyNoEcho();
        platform::ReadKeyNoEcho();
      },
      ExitedWithCode(pc::headless::kExhaustedExitCode), "^input script exhausted\n$");
}

TEST(HeadlessScript, EndlessPollingAfterTheLastEventEndsTheProgram) {
  EXPECT_EXIT(
      {
        pc::Configure({});
        auto frontend = InstallScript("move:1,1");
        Call(0x33, 0x0000);
        for (;;) {
          // The loop has no exit of its own. Once the move is taken, both kinds of poll come back
          // empty, and it is the front end that ends the process.
          Call(0x33, 0x0003);
          platform::KeyAvailable();
        }
      },
      ExitedWithCode(pc::headless::kExhaustedExitCode), "input script exhausted");
}

TEST(HeadlessScript, AKeyLeftInTheBufferIsNoReasonToEnd) {
  pc::Configure({});
  auto frontend = InstallScript("");
  ASSERT_TRUE(pc::PushKey('k', 0x25));
  // Twice the limit of empty polls would end the run if these counted as empty. KeyAvailable does
  // not take the key, so it stays in the buffer for the whole loop.
  for (int i = 0; i < 2 * pc::headless::kEmptyPollsBeforeExhausted; ++i) ASSERT_TRUE(platform::KeyAvailable());
  pc::SetFrontend(nullptr);
}

// A file that cannot be opened gives an empty vector and leaves width and height untouched.
// Callers therefore start them at 0 and assert on them before indexing into the pixels.
std::vector<uint8_t> ReadPng(const std::string& path, int& width, int& height) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return {};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<uint8_t> rgb;
  // libpng reports an error by jumping back here with a nonzero value, which skips the reading and
  // goes on to the cleanup below.
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_read_info(png, info);
    width = static_cast<int>(png_get_image_width(png, info));
    height = static_cast<int>(png_get_image_height(png, info));
    EXPECT_EQ(png_get_color_type(png, info), PNG_COLOR_TYPE_RGB);
    EXPECT_EQ(png_get_bit_depth(png, info), 8);
    rgb.resize(static_cast<std::size_t>(width) * height * 3);
    // Rows are stored top to bottom without padding, so pixel (x, y) starts at byte 3 * (y * width
    // + x).
    for (int y = 0; y < height; ++y) png_read_row(png, rgb.data() + static_cast<std::size_t>(y) * width * 3, nullptr);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return rgb;
}

// Clears what an earlier run left but does not create the folder, so files found there later come
// from this run.
std::string Folder(const char* name) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(folder);
  return folder.string();
}

// The index goes to port 0x3C8 first, then red, green and blue in that order to 0x3C9, each as a
// 6-bit value from 0 to 63.
void SetDac(uint8_t index, uint8_t r, uint8_t g, uint8_t b) {
  platform::PortOut(0x3C8, index);
  for (uint8_t v : {r, g, b}) platform::PortOut(0x3C9, v);
}

TEST(Snapshots, EachKeyTakenWritesTheScreenThroughTheDac) {
  const std::string folder = Folder("zelmora-snapshots-graphics");
  pc::Configure({});
  auto frontend = InstallScript("Up a", folder);
  ASSERT_EQ(Call(0x10, 0x4F02, 0x101).ax, 0x004F);
  SetDac(1, 63, 0, 0);
  SetDac(2, 0, 42, 21);
  // Pixels in the first and the last bank, written through the window.
  platformcheck::SetWindow(0, 0);
  platform::WriteView()[5] = 1;
  // Bank 4 starts at 4 * 65536 = 262144. Pixel (0, 479) is number 306560 and so lies at offset
  // 44416 of the window, the last pixel at offset 45055.
  platformcheck::SetWindow(0, 4);
  platform::WriteView()[479 * 640 - 4 * 65536] = 2;  // (0, 479)
  platform::WriteView()[307199 - 4 * 65536] = 1;  // (639, 479)
  EXPECT_EQ(platform::ReadKeyNoEcho(), 0);
  EXPECT_EQ(platform::ReadKeyNoEcho(), 72);  // the second read of Up takes no picture
  // Only the DAC changes between the two keys, not the pixels, so the same pixel must be red in
  // the first picture and blue in the second.
  SetDac(1, 0, 0, 63);
  EXPECT_EQ(platform::ReadKeyNoEcho(), 'a');
  pc::SetFrontend(nullptr);

  EXPECT_FALSE(std::filesystem::exists(folder + "/0003.png"));
  struct Shot {
    const char* name;
    std::vector<uint8_t> first;  // pixel (5, 0) and (639, 479)
  };
  for (const Shot& shot : {Shot{"0001.png", {255, 0, 0}}, Shot{"0002.png", {0, 0, 255}}}) {
    int width = 0, height = 0;
    const std::vector<uint8_t> rgb = ReadPng(folder + "/" + shot.name, width, height);
    ASSERT_EQ(width, 640) << shot.name;
    ASSERT_EQ(height, 480) << shot.name;
    EXPECT_EQ(std::vector<uint8_t>(rgb.begin() + 15, rgb.begin() + 18), shot.first) << shot.name;
    EXPECT_EQ(std::vector<uint8_t>(rgb.end() - 3, rgb.end()), shot.first) << shot.name;
    const std::size_t corner = 3 * (479 * 640);
    // Each 6-bit component is widened to 8 bits by repeating its top bits: 42 becomes 168 + 2 =
    // 170, and 21 becomes 84 + 1 = 85.
    EXPECT_EQ(std::vector<uint8_t>(rgb.begin() + corner, rgb.begin() + corner + 3),
              (std::vector<uint8_t>{0, 170, 85}))
        << shot.name;
    EXPECT_EQ(rgb[0], 0);
  }
}

TEST(Snapshots, TextModeWritesTheConsoleLines) {
  const std::string folder = Folder("zelmora-snapshots-text");
  pc::Configure({});
  auto frontend = InstallScript("Enter", folder);
  for (int i = 1; i <= 30; ++i) platform::ConsolePrintf("line %d\n", i);
  // The text screen is 80 columns wide, so 85 characters wrap into a row of 80 and a row of 5.
  platform::ConsolePrintf("%s", std::string(85, '#').c_str());
  platform::ReadKeyNoEcho();
  pc::SetFrontend(nullptr);
  std::ifstream in(folder + "/0001.txt");
  std::stringstream text;
  text << in.rdbuf();
  std::string expected;
  for (int i = 8; i <= 30; ++i) expected += "line " + std::to_string(i) + "\n";
  expected += std::string(80, '#') + "\n#####\n";
  EXPECT_EQ(text.str(), expected);
}

// The picture of each key, then the screen as the program leaves it.
TEST(Snapshots, TheProgramsEndWritesTheScreenAfterTheLastKeys) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: no front end chosen yet
  const std::string folder = Folder("zelmora-snapshots-end");
  EXPECT_EXIT(
      {
        setenv("ZELMORA_FRONTEND", "headless", 1);
        setenv("ZELMORA_KEYS", "a", 1);
        setenv("ZELMORA_SNAPSHOTS", folder.c_str(), 1);
        platform::ConsolePrintf("before the key\n");
        platform::ReadKeyNoEcho();
        Call(0x10, 0x0013);
        SetDac(7, 63, 63, 0);
        platform::WriteView()[320 + 3] = 7;  // (3, 1)
        std::exit(0);
      },
      ExitedWithCode(0), "");
  // The key was taken in text mode, so its snapshot is a text file. By the exit the mode is 0x13,
  // and the numbering goes on with a PNG of 320 by 200.
  std::ifstream text(folder + "/0001.txt");
  std::string first;
  std::getline(text, first);
  EXPECT_EQ(first, "before the key");
  int width = 0, height = 0;
  const std::vector<uint8_t> rgb = ReadPng(folder + "/0002.png", width, height);
  ASSERT_EQ(width, 320);
  ASSERT_EQ(height, 200);
  // Offset 320 + 3 = 323 is pixel (3, 1), and DAC 63 widens to 255, which gives yellow.
  EXPECT_EQ(std::vector<uint8_t>(rgb.begin() + 3 * 323, rgb.begin() + 3 * 324), (std::vector<uint8_t>{255, 255, 0}));
  EXPECT_FALSE(std::filesystem::exists(folder + "/0003.png"));
}

TEST(Environment, TheChosenFrontEndComesBackAfterAnInstalledOne) {
  setenv("ZELMORA_FRONTEND", "headless", 1);
  pc::Frontend* chosen = pc::CurrentFrontend();
  EXPECT_EQ(chosen, pc::headless::Instance());
  auto frontend = InstallScript("");
  EXPECT_EQ(pc::CurrentFrontend(), frontend.get());
  // This removes the installed front end but not the choice made through the environment, so the
  // earlier pointer comes back and not null.
  pc::SetFrontend(nullptr);
  EXPECT_EQ(pc::CurrentFrontend(), chosen);
}

TEST(Environment, TheCardAndHeapSettingsConfigureTheMachine) {
  // Attributes, status and oem are read as hex with or without 0x, so oem=16 is 0x16; gran, win
  // and mem are decimal KB. In cdrom=2:3 the count comes before the first drive.
  setenv("ZELMORA_CARD", "no100,winA=05,winB=0x07,gran=4,win=32,status=014f,mem=512,nomouse,dos=5.1,oem=16,cdrom=2:3",
         1);
  setenv("ZELMORA_HEAP", "300000", 1);
  pc::ConfigureFromEnvironment();
  const pc::MachineConfig& c = pc::Config();
  EXPECT_FALSE(c.card.hasMode100);
  EXPECT_TRUE(c.card.hasMode101);
  EXPECT_EQ(c.card.windowAAttributes, 0x05);
  EXPECT_EQ(c.card.windowBAttributes, 0x07);
  EXPECT_EQ(c.card.granularityKB, 4);
  EXPECT_EQ(c.card.windowKB, 32);
  EXPECT_EQ(c.card.setModeStatus, 0x014F);
  EXPECT_EQ(c.card.memoryBytes, 512u * 1024u);
  EXPECT_FALSE(c.mousePresent);
  EXPECT_EQ(c.dosMajor, 5);
  EXPECT_EQ(c.dosMinor, 1);
  EXPECT_EQ(c.dosOem, 0x16);
  EXPECT_EQ(c.cdromCount, 2);
  EXPECT_EQ(c.cdromFirst, 3);
  EXPECT_EQ(platform::FarCoreLeft(), 300000u);
  EXPECT_EQ(pc::VideoMemorySize(), 512u * 1024u);
}

// Each message names the setting and says what it takes.
TEST(Environment, BadSettingsAreNamedAndEndTheProgram) {
  struct Case {
    const char* variable;
    const char* value;
    // This text goes into a regular expression as it stands, so a parenthesis or other special
    // character in it would need escaping.
    const char* accepts;
  };
  // The rows include unknown names, missing parts and values just out of range: winB=100 is 0x100,
  // one more than a byte holds, and dos=6 lacks the minor number.
  const Case cases[] = {
      {"ZELMORA_CARD", "gran=abc", "gran takes decimal KB, 0 to 65535"},
      {"ZELMORA_CARD", "no102", "expected comma-separated no100, no101, winA=HEX"},
      {"ZELMORA_CARD", "winB=100", "winB takes a hex attribute byte, 00 to FF"},
      {"ZELMORA_CARD", "mem=32", "mem takes decimal KB, 64 to 16384"},
      {"ZELMORA_CARD", "status", "status takes a hex word, 0000 to FFFF"},
      {"ZELMORA_CARD", "dos=6", "dos takes MAJOR.MINOR, two decimal numbers 0 to 255"},
      {"ZELMORA_CARD", "cdrom=1:300", "cdrom takes COUNT:FIRST"},
      {"ZELMORA_HEAP", "lots", "expected bytes, 1 to 16777216"},
      {"ZELMORA_HEAP", "0", "expected bytes"},
      {"ZELMORA_HEAP", "-5", "expected bytes"},
      {"ZELMORA_HEAP", "99999999999", "expected bytes"},
      {"ZELMORA_HEAP", "", "expected bytes"},
  };
  for (const Case& c : cases) {
    // Each case runs in a child process, so the bad setting and the exit stay there and the
    // parent's environment is unchanged for the next case.
    EXPECT_EXIT(
        {
          setenv(c.variable, c.value, 1);
          pc::ConfigureFromEnvironment();
        },
        ExitedWithCode(98), std::string(c.variable) + ": bad .*'" + c.value + "' \\(" + c.accepts)
        << c.variable << "=" << c.value;
  }
}

TEST(Environment, ABadScriptOrFrontEndIsNamedBeforeTheProgramRuns) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: no front end chosen yet
  EXPECT_EXIT(
      {
        setenv("ZELMORA_KEYS", "a Bogus", 1);
        pc::headless::Instance();
      },
      ExitedWithCode(98), "ZELMORA_KEYS: unknown token 'Bogus'");
  // The process must end with 98 by the time of the ConsolePrintf call at the latest, and the
  // anchor wants the error at the very start of stderr.
  EXPECT_EXIT(
      {
        setenv("ZELMORA_FRONTEND", "vga", 1);
        pc::SetFrontend(nullptr);
        platform::ConsolePrintf("never shown\n");
      },
      ExitedWithCode(98), "^ZELMORA_FRONTEND: bad value 'vga'");
}

}  // namespace
