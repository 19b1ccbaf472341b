// The emulated PC seen from outside the library: for tests, tools and the front
// ends. Configure the card, read video memory, the DAC, the console and the call
// counters, feed keys and mouse events. Not part of the library's API, and C++
// only: a program that drives the machine itself (a tool's own front end) includes
// it beside zelmora/zelmora.h.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace pc {

// The machine's variant. Defaults: a 1 MB card with modes 0x100 and 0x101,
// window A 0x07, window B 0x00, 64 KB granularity and window, 4F02h succeeding.
struct CardConfig {
  bool hasMode100 = true;
  bool hasMode101 = true;
  uint8_t windowAAttributes = 0x07;
  uint8_t windowBAttributes = 0x00;
  uint16_t granularityKB = 64;
  uint16_t windowKB = 64;
  uint16_t setModeStatus = 0x004F;  // what 4F02h answers in AX; 4F05h answers it too until a set succeeds
  uint32_t memoryBytes = 1u << 20;   // a mode that does not fit is missing
};

// The rest of the machine. Defaults: a mouse driver, DOS 6.22 by OEM 0xFF, no
// CD-ROM drives, a far heap of 560,000 bytes.
struct MachineConfig {
  CardConfig card;
  bool mousePresent = true;
  uint8_t dosMajor = 6, dosMinor = 22, dosOem = 0xFF;
  uint8_t cdromCount = 0, cdromFirst = 0;
  uint32_t heapBytes = 0;  // 0: the default capacity
};

// Rebuilds the machine from `config` (everything back to power-on state). Blocks
// of the far heap still allocated stay valid but no longer count.
void Configure(const MachineConfig& config);
// The same from ZELMORA_CARD and ZELMORA_HEAP (done on first use when no call
// came first); a bad value ends the program with a message and exit code 98.
void ConfigureFromEnvironment();
const MachineConfig& Config();

// A bad setting (ZELMORA_CARD, ZELMORA_FRONTEND, a script, ...): the message on
// standard error and the program ends with exit code 98 before it goes on.
constexpr int kSettingErrorExitCode = 98;
[[noreturn]] void SettingError(const std::string& message);
// A program touched a real-mode address where the PC has nothing: the message
// names it and the program ends with this code, never a stray store.
constexpr int kStrayAddressExitCode = 96;

// Video: the card's memory (all of it), the current mode and the visible screen.
uint8_t* VideoMemory();
std::size_t VideoMemorySize();
uint16_t CurrentMode();      // 3, 0x13, 0x100 or 0x101
int ScreenWidth();           // of the visible screen; 0 in text mode
int ScreenHeight();
const uint8_t* Dac();        // 256 entries of r, g, b, 6 bits each
uint32_t DacGeneration();    // grows on every DAC write: rebuild colour tables when it changed
void VisibleRgb(uint8_t* rgb);  // the visible screen through the DAC, 8 bits per component

// The card's character set, as text mode shows it: 256 glyphs of 14 row bytes,
// bit 7 leftmost. A font the program loads is the library's, not the card's.
constexpr int kCardGlyphHeight = 14;
constexpr int kCardFontBytes = 256 * kCardGlyphHeight;
extern const uint8_t CardFont[kCardFontBytes];

// The console text that the program printed, in order, since it last cleared the screen.
const std::string& ConsoleText();

// How often each service was called: vector and function (AX for 0x10 VESA and
// 0x33, AH for 0x10 BIOS and 0x21, AX for 0x2F). The keyboard services count as
// 0x16 function 1 (key available) and 0 (a keystroke read; an extended key's
// second read is no call), the time of day as 0x21 function 0x2C.
uint32_t CallCount(uint8_t vector, uint16_t function);
void ResetCallCounts();

// Keyboard: a keystroke as the BIOS stores it (character, scan code); false when
// the 16-keystroke buffer is full.
bool PushKey(uint8_t character, uint8_t scan);
int KeysWaiting();
bool ExtendedKeyPending();  // an extended key was read as its 0 and its scan code is still to come

// Mouse: position in screen pixels of the current mode, buttons bit 0 left,
// bit 1 right, bit 2 middle. The driver keeps the position inside its limits;
// across, a driver unit is a quarter pixel, down it is one pixel.
void MouseMoveTo(int x, int y);
void MouseMoveBy(int dx, int dy);  // motion in pixels, times speed / 64 (0x1A sets the speeds)
void MouseSetButtons(uint8_t buttons);
uint8_t MouseButtons();
void MousePosition(int& x, int& y);  // in screen pixels, as MouseMoveTo takes them

uint16_t SpeakerHz();   // 0 when off
uint64_t ClockMicros();  // the emulated clock

// A front end shows the machine and feeds it input. The machine calls it from
// the program's own polls; nothing runs on another thread.
enum class Poll { KeyCheck, KeyRead, Status, Delay, Mouse, Console, ModeSet };
class Frontend {
 public:
  virtual ~Frontend() = default;
  virtual void OnPoll(Poll what) = 0;       // take input, present when due
  virtual void OnKeyTaken() {}              // the program took a keystroke
  virtual uint64_t NowMicros() = 0;         // the emulated clock
  virtual void Sleep(uint64_t micros) = 0;  // a delay passes
  virtual void OnSpeaker(uint16_t /*hz*/) {}
  virtual void OnExit(int /*code*/) {}      // before the process ends
  virtual void OnNotice(const char* /*kind*/, const char* /*text*/) {}  // a message window: a window shows it already
};
void SetFrontend(Frontend* frontend);  // null: back to the one chosen from ZELMORA_FRONTEND
Frontend* CurrentFrontend();
// The front end ZELMORA_FRONTEND names, asked for once when the machine first
// needs one. The platform's top floor provides it (platform/frontend_select.cpp),
// so that the machine knows none of them.
Frontend* ChooseFrontend();

}  // namespace pc
