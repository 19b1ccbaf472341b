// Mode set and shutdown: the start-up report, the VESA window facts, the bank
// tables, the palette and the library's buffers; at the end the heap check.
#include "zelmora/core/mode.h"

#include <cstdio>
#include <cstring>

#include "zelmora/core/bank.h"
#include "zelmora/core/bank_internal.h"
#include "zelmora/core/graphstate.h"
#include "zelmora/core/timing.h"
#include "zelmora/imagefile/pcx.h"
#include "zelmora/mouse/mouse.h"
#include "zelmora/palette/palette.h"
#include "zelmora/platform/platform.h"
#include "zelmora/text/font.h"
#include "zelmora/text/message.h"

namespace zelmora::system {
namespace {

using namespace zelmora::core;

constexpr int kVersion = 132;
// The VBE status word: AL = 4Fh says the function is supported, AH = 0 that it succeeded, so both
// halves are tested in one comparison.
constexpr uint16_t kVesaOk = 0x004F;
constexpr uint16_t kFullWindowKB = kWindowBytes / 1024;
constexpr uint16_t kTmpZeroedBytes = 10 * 1024;  // TmpBuffer's first 10 KB start as zeros
constexpr const char* kTerminated = "Graphics system terminated...\n\n";

// The VESA mode information block of 4F01h, of which only these fields are read.
struct ModeInfo {
  uint8_t bytes[256];
  uint8_t WindowAAttributes() const { return bytes[2]; }
  uint8_t WindowBAttributes() const { return bytes[3]; }
  // Put together byte by byte, low byte first, so neither the host's byte order nor alignment
  // matters: 40h, 00h gives 64.
  uint16_t GranularityKB() const { return static_cast<uint16_t>(bytes[4] | bytes[5] << 8); }
  uint16_t WindowKB() const { return static_cast<uint16_t>(bytes[6] | bytes[7] << 8); }
  uint8_t Banks() const { return bytes[0x1A]; }
};

void VideoBiosSetMode(uint8_t mode) {
  VesaRegs.ax = mode;  // AH = 0: set mode
  platform::Interrupt(0x10, VesaRegs);
}

void WaitOneKey() { platform::ReadKeyNoEcho(); }

// The two refusals: text mode first, the message, one key, the exit code.
[[noreturn]] void Refuse(const char* message, int code) {
  VideoBiosSetMode(3);
  platform::ConsolePrintf("%s", message);
  WaitOneKey();
  platform::Exit(code);
}

[[noreturn]] void Terminate(int code) {
  platform::ConsolePrintf("%s", kTerminated);
  platform::Exit(code);
}

void ReportDos() {
  // INT 21h, AH = 30h answers with the major version in AL, the minor in AH and the OEM id in BH.
  // AX = 1606h thus reads as 6.22, since 16h is 22.
  VesaRegs.ax = 0x3000;
  platform::Interrupt(0x21, VesaRegs);
  DosMajor = static_cast<uint8_t>(VesaRegs.ax & 0xFF);
  DosMinor = static_cast<uint8_t>(VesaRegs.ax >> 8);
  DosOem = static_cast<uint8_t>(VesaRegs.bx >> 8);
  switch (DosOem) {
    case 0x00:
      platform::ConsolePrintf("Found IBM PC OS version %d.%d.\n", DosMajor, DosMinor);
      break;
    case 0x16:
      platform::ConsolePrintf("Found Digital Research DOS version %d.%d.\n", DosMajor, DosMinor);
      break;
    case 0xFF:
      platform::ConsolePrintf("Found Microsoft DOS version %d.%d.\n", DosMajor, DosMinor);
      break;
    default:
      platform::ConsolePrintf("Found OS version %d.%d, unknown OEM id %d.\n", DosMajor, DosMinor, DosOem);
  }
}

void ReportCdrom() {
  VesaRegs.ax = 0x1500;
  // The multiplex call leaves BX alone when no driver answers, so it must go in as 0 for the test
  // below to mean "not found". CdromCount and CdromFirst then keep their earlier values.
  VesaRegs.bx = 0;
  platform::Interrupt(0x2F, VesaRegs);
  if (VesaRegs.bx != 0) {
    CdromCount = static_cast<uint8_t>(VesaRegs.bx & 0xFF);
    CdromFirst = static_cast<uint8_t>(VesaRegs.cx & 0xFF);
    platform::ConsolePrintf("Found %d CD-ROM, mount first as device N%d...\n", CdromCount, CdromFirst);
  } else {
    platform::ConsolePrintf("CD-ROM (MSCDEX driver) not found...\n");
  }
}

// 4F01h for `mode` and the window lines; true when the query succeeded. The block
// is cleared first, so a failed query shows zero attributes rather than stale bytes.
bool QueryMode(uint16_t mode, ModeInfo& info) {
  std::memset(info.bytes, 0, sizeof info.bytes);
  VesaRegs.ax = 0x4F01;
  VesaRegs.cx = mode;
  platform::Interrupt(0x10, VesaRegs, info.bytes);
  platform::ConsolePrintf("VESA MEMORY WINDOW ATTRIBUTES A:%xH B:%xH \n", info.WindowAAttributes(),
                          info.WindowBAttributes());
  // Bit 0 says the window exists, bit 1 that it can be read; both are needed to make B the read
  // window. Attributes 07h qualify, while 05h (present, writable, not readable) leaves window A to
  // do both jobs.
  if ((info.WindowBAttributes() & 0x03) == 0x03) {
    WindowB = 1;
    platform::ConsolePrintf("Window B: RD... Window A: WR...\n");
  } else {
    WindowB = 0;
    platform::ConsolePrintf("Window B: not found! Set Window A: RD/WR...\n");
  }
  return VesaRegs.ax == kVesaOk;
}

// The bank positions are 8 bits and a bank is 64 KB: a granularity must divide
// the window and keep the fifth bank's position below 256.
bool GranularityUsable(uint16_t granularityKB) {
  // Zero is ruled out first because the remainder and the division below would fault on it. The
  // remainder also rejects anything above 64, so the quotient is at least 1.
  if (granularityKB == 0 || kFullWindowKB % granularityKB != 0) return false;
  // Measured against the 480-line mode whichever mode is starting. With 4 KB steps a bank is 16
  // positions and the fifth starts at 4 * 16 = 64; with 1 KB steps it would start at 4 * 64 = 256,
  // one too many for 8 bits.
  const uint32_t lastBank = (BanksFor(kVesa480Bytes) - 1) * (kFullWindowKB / granularityKB);
  return lastBank <= UINT8_MAX;
}

void WaitKeyWhenDiagnosing() {
  if (DiagnosticMode != 0) WaitOneKey();
}

// Every BIOS mode call is made behind a black DAC, at the start of a retrace.
void BlankForModeCall() {
  BlankPalette();
  // The earlier value is not put back here, so callers must not count on their own RetraceSync
  // surviving a mode change.
  RetraceSync = 1;
  WaitRetrace();
}

void ReportReady() { platform::ConsolePrintf("ZELMORA LIBRARY v.%d: SVGA Graphics system ready...\n\n", kVersion); }

// The reports and the optional key wait come before the palette is blanked and the mode switched,
// while they can still be read. A failed status ends the program, so a return means the mode is
// usable.
void SetVesaMode(uint16_t mode, const ModeInfo& info) {
  platform::ConsolePrintf("VESA mode %xh set correctly with %dK window frame\n", mode, info.WindowKB());
  platform::ConsolePrintf("VESA frame granularity %dK, onboard %d memory banks\n", info.GranularityKB(),
                          info.Banks());
  ReportReady();
  WaitKeyWhenDiagnosing();
  BlankForModeCall();
  VesaRegs.ax = 0x4F02;
  VesaRegs.bx = mode;
  platform::Interrupt(0x10, VesaRegs);
  ShowPalette();
  // Each bank variable is set before its window call, which takes no argument, so the recorded
  // banks and the adapter's windows start out agreeing on bank 0.
  WriteBank = 0;
  SetWriteWindow();
  ReadBank = 0;
  SetReadWindow();
  // The status is the one the last window call left in AX.
  if (VesaRegs.ax != kVesaOk) {
    platform::ConsolePrintf("VESA mode %xh setting failed! %xh code return\n", mode, VesaRegs.ax);
    Terminate(1);
  }
}

// Reached for mode 13h alone; the parameter serves the report. Its 320 x 200 = 64,000 bytes fit
// one 64 KB bank, so the bank variables are reset without any window call.
void SetVgaMode(uint16_t mode) {
  platform::ConsolePrintf("VGA OEM mode %xh set correctly with %dK window frame\n", mode, kFullWindowKB);
  ReportReady();
  WaitKeyWhenDiagnosing();
  BlankForModeCall();
  VideoBiosSetMode(0x13);
  ShowPalette();
  WriteBank = 0;
  ReadBank = 0;
}

void StartGraphics(uint16_t mode) {
  // StartHeap doubles as the mark that graphics has been started: nonzero refuses another start
  // here, zero refuses a shutdown in EndGraphics.
  if (StartHeap != 0) Refuse("\nUSER ERROR:Already initialized graphics mode!!!\n", 20);
  // Taken before the library allocates its buffers, as the figure EndGraphics compares with after
  // freeing them.
  StartHeap = platform::FarCoreLeft();
  platform::ConsolePrintf("\nZELMORA LIBRARY v.%d PROFESSIONAL, 16BIT MODEL\n", kVersion);
  platform::ConsolePrintf("START FAR HEAP MEMORY %lu bytes... REQUEST MODE %xh...\n",
                          static_cast<unsigned long>(StartHeap), mode);
  ReportDos();
  ReportCdrom();

  ModeInfo info{};
  // These defaults stand for mode 13h, which has no information block: they pass both window
  // checks and give a BankStep of 64 / 64 = 1.
  uint16_t windowKB = kFullWindowKB;
  uint16_t granularityKB = kFullWindowKB;
  const bool vesa = mode != 0x13;
  if (mode == 0x13) {
    ScreenHeight = 200;
    ScreenWidth = 320;
    WindowB = 0;
    ScreenBanks = static_cast<uint8_t>(BanksFor(kVgaBytes));
    BankStep = 1;
  } else if (mode == 0x100 || mode == 0x101) {
    if (mode == 0x100) {
      if (EmulationMode == 0) {
        ScreenHeight = 400;
        ScreenBanks = static_cast<uint8_t>(BanksFor(kVesa400Bytes));
      }
      if (!QueryMode(0x100, info)) {
        platform::ConsolePrintf("VESA mode %xh request failed! Switch to next mode...\n", 0x100);
        // Must be set before the 101h branch runs: it makes that branch keep the 400-line
        // ScreenHeight and ScreenBanks instead of setting those for 480 lines.
        EmulationMode = 1;
        platform::ConsolePrintf("VESA mode %xh emulate via mode %xh\n", 0x100, 0x101);
        mode = 0x101;
      }
    }
    if (mode == 0x101) {
      if (EmulationMode == 0) {
        ScreenHeight = 480;
        ScreenBanks = static_cast<uint8_t>(BanksFor(kVesa480Bytes));
      }
      // After a failed 100h query this refills the block and WindowB, so the window facts used
      // below belong to the mode really being set.
      if (!QueryMode(0x101, info)) {
        platform::ConsolePrintf("VESA mode %xh request failed!\n", mode);
        Terminate(1);
      }
    }
    windowKB = info.WindowKB();
    granularityKB = info.GranularityKB();
  } else {
    platform::ConsolePrintf("Mode %xh not supported! Graphics system terminated...\n\n", mode);
    platform::Exit(1);
  }

  if (windowKB != kFullWindowKB) {
    platform::ConsolePrintf("VESA mode %xh not allocated 64K window!\n", mode);
    Terminate(2);
  }
  if (!GranularityUsable(granularityKB)) {
    platform::ConsolePrintf("VESA mode %xh window granularity %dK not usable!\n", mode, granularityKB);
    Terminate(2);
  }
  // Granularity units per 64 KB bank: 64 / 4 = 16, which puts bank 2 at position 32. The screen
  // size and bank count are settled by now too, ahead of the table build.
  BankStep = static_cast<uint8_t>(windowKB / granularityKB);
  BuildBankTables();

  if (vesa) {
    SetVesaMode(mode, info);
  } else {
    SetVgaMode(mode);
  }

  MaxX = static_cast<uint16_t>(ScreenWidth - 1);
  MaxY = static_cast<uint16_t>(ScreenHeight - 1);
  DrawColor = 255;
  // The emulated picture takes rows 0 to 399 of a 480-line screen, so the rule at row 401 and the
  // label at row 405 fall in the spare rows below it.
  if (EmulationMode == 1) {
    HLine(0, static_cast<int16_t>(ScreenHeight + 1), static_cast<int16_t>(ScreenWidth));
    PrintXY(10, static_cast<int16_t>(ScreenHeight + 5), "MODE %xH EMULATION", 0x100);
  }
  SetView(0, 0, ScreenWidth, ScreenHeight, PcxView);
  SetPalette(LibraryPalette);
  TmpBuffer = static_cast<uint8_t*>(platform::FarAlloc(TmpBufferSize));
  // ErrorFatal does not return: ShowError waits for a key, comes back through SetVideoMode(3) and
  // exits, so the clearing below never sees a null pointer. Its window needs the graphics mode to
  // be up already.
  if (TmpBuffer == nullptr) ShowError("No memory on TMP buffer", ErrorFatal);
  std::memset(TmpBuffer, 0, kTmpZeroedBytes);
}

// Buffers go first, then the mode, then the heap check, whose messages need the text screen.
void EndGraphics() {
  if (StartHeap == 0) Refuse("\nUSER ERROR:Already initialized text mode!!!\n", 10);
  if (PaltransBuffer != nullptr) {
    platform::FarFree(PaltransBuffer);
    PaltransBuffer = nullptr;
  }
  MouseDone();
  platform::FarFree(TmpBuffer);
  // WorkBuffer tests this pointer and turns to its static array once it is null.
  TmpBuffer = nullptr;
  BlankForModeCall();
  VideoBiosSetMode(3);
  // Read after the library's own buffers are freed, so that they do not count as a difference. A
  // mismatch in either direction is reported, but just in diagnostic mode.
  const uint32_t quitHeap = platform::FarCoreLeft();
  if (DiagnosticMode != 0 && quitHeap != StartHeap) {
    platform::ConsolePrintf("\nUSER ERROR: Abnormal Heap size - possibly missing FREE()!!!\n");
    platform::ConsolePrintf("START HEAP: %lu bytes  QUIT HEAP: %lu bytes...\n",
                            static_cast<unsigned long>(StartHeap), static_cast<unsigned long>(quitHeap));
    platform::ConsolePrintf("RECOMMEND: Check your SRC and free all allocated memory blocks.\n");
    // A headless log gets the report as one line too.
    char line[128];
    // With two ten-digit numbers the line comes to 105 characters, so it fits; longer wording
    // would be cut off at 127.
    std::snprintf(line, sizeof line, "Abnormal Heap size - possibly missing FREE()!!! START HEAP: %lu bytes  QUIT HEAP: %lu bytes",
                  static_cast<unsigned long>(StartHeap), static_cast<unsigned long>(quitHeap));
    platform::Notice("USER ERROR", line);
    WaitOneKey();
    return;
  }
  platform::ConsolePrintf("\nZELMORA LIBRARY v.%d: normal shutdown...\n", kVersion);
  platform::ConsolePrintf("Coded by Kestrow for the ZELMORA library, version 1.32.\n");
}

}  // namespace
}  // namespace zelmora::system

// Mode 3 shuts down and returns 0; any other value starts graphics and returns what MouseInit
// answers. Failures end the program inside the call, so callers get no error code for them.
uint8_t SetVideoMode(uint16_t mode) {
  // Fills in the default just when no name has been set, so a caller's own choice made beforehand
  // stands.
  if (FilterFileName == nullptr) FilterFileName = "filter.ovl";
  if (mode == 3) {
    zelmora::system::EndGraphics();
    return 0;
  }
  zelmora::system::StartGraphics(mode);
  return MouseInit();
}
