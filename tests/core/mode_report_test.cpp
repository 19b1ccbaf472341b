// The start-up and shutdown reports and every way a mode set ends the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "support/console.h"
#include "zelmora/platform/pc.h"
#include "zelmora/zelmora.h"

namespace {

using ::testing::ExitedWithCode;
using testsupport::EchoConsoleOnExit;
using testsupport::TranscriptPattern;

// Builds one expected line with printf formatting. Text beyond 199 characters would be cut off,
// and the arguments must match the format's types exactly, which is why callers cast heap sizes to
// unsigned long for %lu.
template <typename... Args>
std::string Format(const char* format, Args... args) {
  char line[200];
  std::snprintf(line, sizeof line, format, args...);
  return line;
}

// The banner, heap, DOS and CD-ROM lines of a start on the default machine.
std::string ReportHead(unsigned mode, unsigned long heap) {
  return "\nZELMORA LIBRARY v.132 PROFESSIONAL, 16BIT MODEL\n" +
         Format("START FAR HEAP MEMORY %lu bytes... REQUEST MODE %xh...\n", heap, mode) +
         "Found Microsoft DOS version 6.22.\nCD-ROM (MSCDEX driver) not found...\n";
}

// Whether window B counts as readable is passed in rather than worked out from its attributes, so
// each test states its own expectation.
std::string WindowLines(unsigned a, unsigned b, bool readableB) {
  return Format("VESA MEMORY WINDOW ATTRIBUTES A:%xH B:%xH \n", a, b) +
         (readableB ? "Window B: RD... Window A: WR...\n" : "Window B: not found! Set Window A: RD/WR...\n");
}

const std::string kWindowAOnly = WindowLines(7, 0, false);
// When the mode query fails, the window lines are still printed, with both attributes as zero,
// ahead of the failure message.
const std::string kFailedQuery = WindowLines(0, 0, false);
const std::string kReady = "ZELMORA LIBRARY v.132: SVGA Graphics system ready...\n\n";
const std::string kTerminated = "Graphics system terminated...\n\n";
const std::string kShutdown =
    "\nZELMORA LIBRARY v.132: normal shutdown...\nCoded by Kestrow for the ZELMORA library, version 1.32.\n";

// Takes the mode really set, which differs from the requested one under emulation: a request for
// 100h can end in lines for 101h.
std::string VesaReady(unsigned mode, unsigned granularity) {
  return Format("VESA mode %xh set correctly with 64K window frame\n", mode) +
         Format("VESA frame granularity %uK, onboard 1 memory banks\n", granularity) + kReady;
}

// Leaves the default machine configured. A test with its own machine must therefore call this
// before its own pc::Configure, or its settings would be lost. The figure still holds for those
// machines, as they change only the card.
uint32_t DefaultHeap() {
  pc::Configure({});
  return platform::FarCoreLeft();
}

// Configures the machine, echoes the console at exit and starts `mode` without key waits.
void StartOn(const pc::MachineConfig& machine, uint16_t mode) {
  pc::Configure(machine);
  EchoConsoleOnExit();
  DiagnosticMode = 0;
  SetVideoMode(mode);
}

TEST(ModeReport, StartAndShutdownOfMode101PrintTheFullReport) {
  const uint32_t heap = DefaultHeap();
  DiagnosticMode = 0;
  EXPECT_EQ(SetVideoMode(0x101), 0);
  EXPECT_EQ(pc::ConsoleText(), ReportHead(0x101, heap) + kWindowAOnly + VesaReady(0x101, 64));
  EXPECT_EQ(pc::CurrentMode(), 0x101);
  EXPECT_EQ(StartHeap, heap);
  // Saving the text so far lets the next comparison show exactly what the shutdown adds.
  const std::string started = pc::ConsoleText();
  SetVideoMode(3);
  EXPECT_EQ(pc::CurrentMode(), 3);
  EXPECT_EQ(pc::ConsoleText(), started + kShutdown);
}

struct DosCase {
  uint8_t oem;
  const char* line;
};
void PrintTo(const DosCase& c, std::ostream* os) { *os << "oem " << int{c.oem}; }
class DosVersionLine : public ::testing::TestWithParam<DosCase> {};

TEST_P(DosVersionLine, NamesTheMakerByOemId) {
  pc::MachineConfig machine;
  machine.dosMajor = 5;
  machine.dosMinor = 1;
  machine.dosOem = GetParam().oem;
  pc::Configure(machine);
  DiagnosticMode = 0;
  SetVideoMode(0x13);
  // The search text includes the end of the line before and the start of the CD-ROM line after, so
  // the DOS line must stand whole and directly between them.
  EXPECT_NE(pc::ConsoleText().find(std::string("...\n") + GetParam().line + "CD-ROM"), std::string::npos)
      << pc::ConsoleText();
  EXPECT_EQ(DosMajor, 5);
  EXPECT_EQ(DosMinor, 1);
  EXPECT_EQ(DosOem, GetParam().oem);
}

// The unknown id is printed in decimal: 0x42 becomes 66.
INSTANTIATE_TEST_SUITE_P(Oems, DosVersionLine,
                         ::testing::Values(DosCase{0x00, "Found IBM PC OS version 5.1.\n"},
                                           DosCase{0x16, "Found Digital Research DOS version 5.1.\n"},
                                           DosCase{0xFF, "Found Microsoft DOS version 5.1.\n"},
                                           DosCase{0x42, "Found OS version 5.1, unknown OEM id 66.\n"}),
                         [](const auto& info) { return "Oem" + std::to_string(info.param.oem); });

TEST(ModeReport, CdromDrivesAreCountedAndTheFirstNamed) {
  pc::MachineConfig machine;
  machine.cdromCount = 2;
  machine.cdromFirst = 3;
  pc::Configure(machine);
  DiagnosticMode = 0;
  SetVideoMode(0x101);
  // The match runs from the end of the DOS line to the first VESA line, so the drive line must
  // replace the "not found" one rather than join it.
  EXPECT_NE(pc::ConsoleText().find("6.22.\nFound 2 CD-ROM, mount first as device N3...\nVESA"), std::string::npos)
      << pc::ConsoleText();
  EXPECT_EQ(CdromCount, 2);
  EXPECT_EQ(CdromFirst, 3);
}

// Window B's attribute byte and the expected WindowB: 1 if reads go through window B, 0 if they
// stay on window A.
struct WindowBCase {
  uint8_t attributes;
  uint8_t windowB;
};
void PrintTo(const WindowBCase& c, std::ostream* os) { *os << "window B attributes " << int{c.attributes}; }
class WindowBAttributes : public ::testing::TestWithParam<WindowBCase> {};

TEST_P(WindowBAttributes, ReadsGoThroughWindowBOnlyWhenItExistsAndIsReadable) {
  pc::MachineConfig machine;
  machine.card.windowBAttributes = GetParam().attributes;
  // Measured before the next line configures the card under test, because DefaultHeap puts the
  // default machine back.
  const uint32_t heap = DefaultHeap();
  pc::Configure(machine);
  DiagnosticMode = 0;
  SetVideoMode(0x101);
  EXPECT_EQ(WindowB, GetParam().windowB);
  EXPECT_EQ(pc::ConsoleText(), ReportHead(0x101, heap) +
                                   WindowLines(7, GetParam().attributes, GetParam().windowB == 1) +
                                   VesaReady(0x101, 64));
  // The read window was programmed as window B (BL = 1) or A (BL = 0).
  EXPECT_EQ(VesaRegs.bx, GetParam().windowB);
}

// Bit 0 says that the window exists and bit 1 that it is readable, and both are needed. 5 is
// binary 101, without the readable bit, so it gives 0; 3 is binary 011, not writable, yet still
// gives 1.
INSTANTIATE_TEST_SUITE_P(Cards, WindowBAttributes,
                         ::testing::Values(WindowBCase{0x07, 1}, WindowBCase{0x05, 0}, WindowBCase{0x00, 0},
                                           WindowBCase{0x03, 1}),
                         [](const auto& info) { return "B" + std::to_string(info.param.attributes); });

// The bank step is the number of granularity units in a 64K bank: 64 / 64 = 1, 64 / 4 = 16 and 64
// / 2 = 32.
struct GranularityCase {
  uint16_t granularityKB;
  uint8_t bankStep;
};
void PrintTo(const GranularityCase& c, std::ostream* os) { *os << c.granularityKB << "K"; }
class Granularity : public ::testing::TestWithParam<GranularityCase> {};

TEST_P(Granularity, SetsTheBankStepAndIsReported) {
  pc::MachineConfig machine;
  machine.card.granularityKB = GetParam().granularityKB;
  pc::Configure(machine);
  DiagnosticMode = 0;
  SetVideoMode(0x101);
  EXPECT_EQ(BankStep, GetParam().bankStep);
  EXPECT_NE(pc::ConsoleText().find(VesaReady(0x101, GetParam().granularityKB)), std::string::npos)
      << pc::ConsoleText();
}

INSTANTIATE_TEST_SUITE_P(Cards, Granularity,
                         ::testing::Values(GranularityCase{64, 1}, GranularityCase{4, 16}, GranularityCase{2, 32}),
                         [](const auto& info) { return std::to_string(info.param.granularityKB) + "K"; });

TEST(ModeReport, Mode13MakesNoVesaCall) {
  const uint32_t heap = DefaultHeap();
  DiagnosticMode = 0;
  SetVideoMode(0x13);
  EXPECT_EQ(pc::ConsoleText(),
            ReportHead(0x13, heap) + "VGA OEM mode 13h set correctly with 64K window frame\n" + kReady);
  EXPECT_EQ(pc::CurrentMode(), 0x13);
  EXPECT_EQ(ScreenWidth, 320);
  EXPECT_EQ(ScreenHeight, 200);
  EXPECT_EQ(MaxX, 319);
  EXPECT_EQ(MaxY, 199);
  // 320 by 200 is 64000 bytes, which fits in a single 64K bank.
  EXPECT_EQ(ScreenBanks, 1);
  EXPECT_EQ(BankStep, 1);
  EXPECT_EQ(WindowB, 0);
  // Drawing, clearing and shutting down all come before the counts are read, so a bank switch or
  // VESA mode set in any of them would be noticed.
  PutPixel(10, 10);
  HLine(0, 150, 320);
  ClearScreen(3);
  SetVideoMode(3);
  // These are the VESA calls for card information, mode information, setting a mode and moving a
  // window.
  for (uint16_t function : {0x4F00, 0x4F01, 0x4F02, 0x4F05}) EXPECT_EQ(pc::CallCount(0x10, function), 0u) << function;
}

TEST(ModeReport, Mode100WithoutBiosSupportIsEmulatedOnMode101) {
  pc::MachineConfig machine;
  machine.card.hasMode100 = false;
  const uint32_t heap = DefaultHeap();
  pc::Configure(machine);
  DiagnosticMode = 0;
  SetVideoMode(0x100);
  // The report keeps the requested mode in its head, then shows a failed query for 100h, followed
  // by a full successful start on 101h.
  EXPECT_EQ(pc::ConsoleText(), ReportHead(0x100, heap) + kFailedQuery +
                                   "VESA mode 100h request failed! Switch to next mode...\n"
                                   "VESA mode 100h emulate via mode 101h\n" +
                                   kWindowAOnly + VesaReady(0x101, 64));
  EXPECT_EQ(pc::CurrentMode(), 0x101);
  EXPECT_EQ(ScreenHeight, 400);
  EXPECT_EQ(MaxY, 399);
  // 640 by 400 is 256000 bytes, just under four banks of 65536, though the card itself is showing
  // 480 rows.
  EXPECT_EQ(ScreenBanks, 4);
  EXPECT_EQ(EmulationMode, 1);

  // The separating line fills row 401; the label sits below it, from x = 10.
  const uint8_t* video = pc::VideoMemory();
  EXPECT_TRUE(std::all_of(video + 401 * 640, video + 402 * 640, [](uint8_t p) { return p == 255; }));
  for (int y : {400, 402, 403, 404}) {
    EXPECT_TRUE(std::all_of(video + y * 640, video + (y + 1) * 640, [](uint8_t p) { return p == 0; })) << y;
  }
  // Counts the lit pixels in the 14 rows of the label instead of comparing its glyphs, so the
  // wording may change but an empty strip still fails.
  int labelPixels = 0;
  for (int y = 405; y < 405 + 14; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (video[y * 640 + x] == 0) continue;
      EXPECT_GE(x, 10);
      ++labelPixels;
    }
  }
  EXPECT_GT(labelPixels, 50);

  // Clearing the 400-row screen leaves the strip below it alone.
  ClearScreen(0);
  // Row 401 starts at byte 256640, inside the fourth bank, which runs to 262144. A clear that
  // filled whole banks would wipe the line, so the fill has to stop at byte 256000.
  EXPECT_TRUE(std::all_of(video + 401 * 640, video + 402 * 640, [](uint8_t p) { return p == 255; }));
}

TEST(ModeReport, Mode100OnACardThatHasItIs640By400) {
  DefaultHeap();
  DiagnosticMode = 0;
  SetVideoMode(0x100);
  EXPECT_EQ(pc::CurrentMode(), 0x100);
  EXPECT_EQ(ScreenHeight, 400);
  EXPECT_EQ(ScreenBanks, 4);
  EXPECT_EQ(EmulationMode, 0);
  // The window lines must come directly before the ready lines for 100h, so no switch to 101h can
  // have been reported between them.
  EXPECT_NE(pc::ConsoleText().find(kWindowAOnly + VesaReady(0x100, 64)), std::string::npos) << pc::ConsoleText();
}

TEST(ModeReport, StartTakesTheScratchBufferLoadsThePaletteAndShutdownGivesThemBack) {
  const uint32_t heap = DefaultHeap();
  DiagnosticMode = 1;
  // With diagnostics on, the start waits for a key. It has to be queued beforehand, since waiting
  // on an empty script ends the program.
  pc::PushKey(' ', 0x39);  // the key wait after the report
  SetVideoMode(0x101);
  EXPECT_EQ(pc::KeysWaiting(), 0);
  ASSERT_NE(TmpBuffer, nullptr);
  // Zeroed, but for the cursor's hash table that the mouse start builds at its beginning.
  EXPECT_GT(CursorSprite.hashSize, 0);
  EXPECT_TRUE(std::all_of(TmpBuffer + 2 * CursorSprite.hashSize, TmpBuffer + 10240, [](uint8_t b) { return b == 0; }));
  // An upper bound rather than an exact figure: the start may take more from the heap than the
  // scratch buffer alone.
  EXPECT_LE(platform::FarCoreLeft(), heap - TmpBufferSize);
  EXPECT_STREQ(FilterFileName, "filter.ovl");
  EXPECT_EQ(DrawColor, 255);
  EXPECT_EQ(RetraceSync, 1);
  EXPECT_EQ(std::memcmp(pc::Dac(), LibraryPalette, PaletteBytes), 0);

  // A colour-translation buffer left behind is released too, so the heap check passes.
  PaltransBuffer = static_cast<uint8_t*>(platform::FarAlloc(257));
  const std::string started = pc::ConsoleText();
  SetVideoMode(3);
  EXPECT_EQ(TmpBuffer, nullptr);
  EXPECT_EQ(PaltransBuffer, nullptr);
  // The free heap must return to the exact starting figure, so every block taken by the start has
  // to be released, along with the extra one above.
  EXPECT_EQ(platform::FarCoreLeft(), heap);
  EXPECT_EQ(pc::ConsoleText(), started + kShutdown);
  EXPECT_TRUE(std::all_of(pc::Dac(), pc::Dac() + 768, [](uint8_t c) { return c == 0; }));

  // Shutting down again releases nothing twice and reports again.
  SetVideoMode(3);
  // A repeated shutdown is accepted because graphics was started once; without any start the same
  // call ends the program. No key is queued here, so a heap complaint, which waits for one, would
  // also end the test.
  EXPECT_EQ(pc::ConsoleText(), started + kShutdown + kShutdown);
}

TEST(ModeReport, NoKeyWaitAfterTheReportWithoutDiagnostics) {
  DefaultHeap();
  DiagnosticMode = 0;
  pc::PushKey(' ', 0x39);
  SetVideoMode(0x101);
  // The queued key is still there, which shows that the start did not read it.
  EXPECT_EQ(pc::KeysWaiting(), 1);
}

// The leak report takes the place of the normal shutdown text. It goes to the console over several
// lines and to stderr as a single line.
TEST(ModeReport, ALeakedBlockIsReportedAtShutdownWithDiagnostics) {
  const uint32_t heap = DefaultHeap();
  DiagnosticMode = 1;
  pc::PushKey(' ', 0x39);
  SetVideoMode(0x101);
  ASSERT_NE(platform::FarAlloc(100), nullptr);
  const std::string started = pc::ConsoleText();
  // The start consumed the first key; this one is for the wait that follows the leak report.
  pc::PushKey(' ', 0x39);
  ::testing::internal::CaptureStderr();
  SetVideoMode(3);
  const std::string log = ::testing::internal::GetCapturedStderr();
  // Read after the shutdown has released the library's own buffers, so what is still missing
  // belongs to the leaked block. It should equal the quit figure in the report.
  const uint32_t quit = platform::FarCoreLeft();
  EXPECT_LT(quit, heap);
  // A headless log has the report as one line.
  EXPECT_EQ(log, Format("USER ERROR: Abnormal Heap size - possibly missing FREE()!!! START HEAP: %lu bytes  QUIT HEAP: %lu bytes\n",
                        static_cast<unsigned long>(heap), static_cast<unsigned long>(quit)));
  EXPECT_EQ(pc::KeysWaiting(), 0);
  EXPECT_EQ(pc::ConsoleText(), started +
                                   "\nUSER ERROR: Abnormal Heap size - possibly missing FREE()!!!\n" +
                                   Format("START HEAP: %lu bytes  QUIT HEAP: %lu bytes...\n",
                                          static_cast<unsigned long>(heap), static_cast<unsigned long>(quit)) +
                                   "RECOMMEND: Check your SRC and free all allocated memory blocks.\n");
}

TEST(ModeReport, ALeakedBlockGoesUnreportedWithoutDiagnostics) {
  DefaultHeap();
  DiagnosticMode = 0;
  SetVideoMode(0x101);
  ASSERT_NE(platform::FarAlloc(100), nullptr);
  const std::string started = pc::ConsoleText();
  SetVideoMode(3);
  // The same leak as in the test above, but with diagnostics off the shutdown text is the normal
  // one.
  EXPECT_EQ(pc::ConsoleText(), started + kShutdown);
}

// Every start that ends the program: what the console shows and the exit code.
TEST(ModeReport, FailedStartsEndTheProgramWithTheirReportAndCode) {
  const uint32_t heap = DefaultHeap();
  pc::MachineConfig noMode101;
  noMode101.card.hasMode101 = false;
  pc::MachineConfig noVesa;
  noVesa.card.hasMode100 = false;
  noVesa.card.hasMode101 = false;
  pc::MachineConfig smallWindow;
  smallWindow.card.windowKB = 32;
  pc::MachineConfig refusedSet;
  // In a VESA status, 4Fh in the low byte means the function is supported and a non-zero high byte
  // means the call failed. The report prints the whole value, as 14fh.
  refusedSet.card.setModeStatus = 0x014F;
  // One failing start: the machine and mode to try, the complete console text and the exit code.
  // In these cases a mode that cannot be had or set ends with 1, and a window that is too small
  // ends with 2.
  struct Case {
    const char* name;
    pc::MachineConfig machine;
    uint16_t mode;
    std::string console;
    int code;
  };
  // The emulated case shows two failed queries, since 101h is tried after 100h. The refused set
  // has its failure line after the ready lines, so the expected text contains both.
  const Case cases[] = {
      {"unsupported mode", {}, 0x12, ReportHead(0x12, heap) + "Mode 12h not supported! " + kTerminated, 1},
      {"no mode 101h", noMode101, 0x101,
       ReportHead(0x101, heap) + kFailedQuery + "VESA mode 101h request failed!\n" + kTerminated, 1},
      {"no VESA mode at all", noVesa, 0x100,
       ReportHead(0x100, heap) + kFailedQuery + "VESA mode 100h request failed! Switch to next mode...\n" +
           "VESA mode 100h emulate via mode 101h\n" + kFailedQuery + "VESA mode 101h request failed!\n" + kTerminated,
       1},
      {"32K window", smallWindow, 0x101,
       ReportHead(0x101, heap) + kWindowAOnly + "VESA mode 101h not allocated 64K window!\n" + kTerminated, 2},
      {"refused mode set", refusedSet, 0x101,
       ReportHead(0x101, heap) + kWindowAOnly + VesaReady(0x101, 64) +
           "VESA mode 101h setting failed! 14fh code return\n" + kTerminated,
       1},
  };
  for (const Case& c : cases) {
    // Each start runs in its own child process, so one case's exit and machine settings do not
    // reach the next. The child's console is echoed at exit for the pattern to match.
    EXPECT_EXIT(StartOn(c.machine, c.mode), ExitedWithCode(c.code), TranscriptPattern(c.console, 3)) << c.name;
  }
}

TEST(ModeReport, AGranularityThatCannotAddressTheBanksEndsTheStart) {
  const uint32_t heap = DefaultHeap();
  // The step is 64 divided by the granularity, so 24 leaves a remainder and 128 is larger than a
  // bank. 0 and 1 are refused too, while 2 is the smallest value accepted by the Granularity
  // cases.
  for (uint16_t granularity : {0, 1, 24, 128}) {
    pc::MachineConfig machine;
    machine.card.granularityKB = granularity;
    // The window lines appear but the ready lines do not: the start ends before any mode is
    // reported as set.
    const std::string console = ReportHead(0x101, heap) + kWindowAOnly +
                                Format("VESA mode 101h window granularity %uK not usable!\n", granularity) +
                                kTerminated;
    EXPECT_EXIT(StartOn(machine, 0x101), ExitedWithCode(2), TranscriptPattern(console, 3)) << granularity;
  }
}

TEST(ModeReport, ASecondStartIsRefusedInTextMode) {
  const uint32_t heap = DefaultHeap();
  const std::string console = ReportHead(0x101, heap) + kWindowAOnly + VesaReady(0x101, 64) + kShutdown +
                              "\nUSER ERROR:Already initialized graphics mode!!!\n";
  // A normal shutdown does not make a new start possible. Two keys are queued and the pattern
  // expects one left over, so the refusal must read exactly one.
  EXPECT_EXIT(
      {
        StartOn({}, 0x101);
        SetVideoMode(3);
        pc::PushKey('a', 0x1E);
        pc::PushKey('b', 0x30);
        SetVideoMode(0x101);
      },
      ExitedWithCode(20), TranscriptPattern(console, 3, 1));
}

TEST(ModeReport, ASecondStartWhileGraphicsIsOnReturnsToTextModeFirst) {
  // Only the end of the transcript is matched. Mode 3 shows that the screen went back to text
  // before the exit, and the zero shows that the queued key was read.
  EXPECT_EXIT(
      {
        StartOn({}, 0x13);
        pc::PushKey('a', 0x1E);
        SetVideoMode(0x101);
      },
      ExitedWithCode(20), "Already initialized graphics mode!!!\n<<mode 3 keys 0>>");
}

TEST(ModeReport, EndingGraphicsThatNeverStartedIsRefusedAfterOneKey) {
  // Ending without a start exits with 10, where a second start exits with 20. Again one of the two
  // keys must be left.
  EXPECT_EXIT(
      {
        pc::Configure({});
        EchoConsoleOnExit();
        pc::PushKey('a', 0x1E);
        pc::PushKey('b', 0x30);
        SetVideoMode(3);
      },
      ExitedWithCode(10), TranscriptPattern("\nUSER ERROR:Already initialized text mode!!!\n", 3, 1));
}

TEST(ModeReport, TheRefusalWaitsForItsKey) {
  // With no key queued the exit code is 99 instead of the refusal's 10, which proves that the
  // refusal waits before it exits.
  EXPECT_EXIT(
      {
        pc::Configure({});
        SetVideoMode(3);
      },
      ExitedWithCode(99), "input script exhausted");
}

TEST(ModeReport, NoRoomForTheScratchBufferIsFatal) {
  pc::MachineConfig machine;
  // Too little for the scratch buffer, of which the start and shutdown test reads 10240 bytes.
  machine.heapBytes = 8000;
  // The exit with 0 after the start lets a start that wrongly succeeds fail on its code. The empty
  // pattern accepts any output, so only the code 2 is checked.
  EXPECT_EXIT(
      {
        pc::Configure(machine);
        pc::PushKey(' ', 0x39);  // the fatal window waits for a key
        DiagnosticMode = 0;
        SetVideoMode(0x101);
        std::exit(0);
      },
      ExitedWithCode(2), "");
}

}  // namespace
