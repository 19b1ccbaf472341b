// The video card: BIOS set mode, the VESA functions 4F01h, 4F02h and 4F05h, and
// the two 64 KB views of its memory.
#include <algorithm>
#include <array>
#include <cstring>

#include "zelmora/platform/pc/machine.h"
#include "zelmora/platform/platform.h"

namespace pc::detail {
namespace {

constexpr uint16_t kVesaOk = 0x004F;
constexpr uint16_t kVesaFailed = 0x014F;

// Where a window past installed memory leads: writes vanish, reads give 0xFF.
std::array<uint8_t, kViewBytes> writeSink;
constexpr auto kUnmapped = [] {
  std::array<uint8_t, kViewBytes> bytes{};
  bytes.fill(0xFF);
  return bytes;
}();

struct ModeShape {
  uint16_t width, height;
};

// The VESA modes the card may have; false for every other number.
bool VesaShape(uint16_t mode, ModeShape& shape) {
  if (mode == 0x100) shape = {640, 400};
  else if (mode == 0x101) shape = {640, 480};
  else return false;
  return true;
}

// Window attribute bits: 0 exists, 1 readable, 2 writable.
constexpr uint8_t kExists = 1, kReadable = 2, kWritable = 4;

bool WindowAllows(const Machine& m, int window, uint8_t bit) {
  const CardConfig& card = m.config.card;
  const uint8_t attributes = window == 0 ? card.windowAAttributes : card.windowBAttributes;
  return (attributes & kExists) != 0 && (attributes & bit) != 0;
}

void Put16(uint8_t* block, int at, uint16_t value) {
  block[at] = static_cast<uint8_t>(value);
  block[at + 1] = static_cast<uint8_t>(value >> 8);
}

void FillModeInfo(const Machine& m, uint16_t mode, uint8_t* block) {
  ModeShape shape{};
  VesaShape(mode, shape);
  const CardConfig& card = m.config.card;
  std::memset(block, 0, 256);
  Put16(block, 0x00, 0x001B);  // supported, extended information, BIOS output, colour, graphics
  block[0x02] = card.windowAAttributes;
  block[0x03] = card.windowBAttributes;
  Put16(block, 0x04, card.granularityKB);
  Put16(block, 0x06, card.windowKB);
  Put16(block, 0x08, WindowAllows(m, 0, kExists) ? 0xA000 : 0);
  Put16(block, 0x0A, WindowAllows(m, 1, kExists) ? 0xA000 : 0);
  Put16(block, 0x10, shape.width);
  Put16(block, 0x12, shape.width);
  Put16(block, 0x14, shape.height);
  block[0x16] = 8;
  block[0x17] = 16;
  block[0x18] = 1;  // planes
  block[0x19] = 8;  // bits per pixel
  block[0x1A] = 1;  // banks
  block[0x1B] = 4;  // packed pixel
  block[0x1D] = static_cast<uint8_t>(card.memoryBytes / (uint32_t{shape.width} * shape.height) - 1);
  block[0x1E] = 1;
}

// Writes past installed memory land in the padding behind it, which reads as
// 0xFF again after every window call; only a write view that reached past
// installed memory can have changed it.
[[gnu::noinline, gnu::cold]] void RefillPadding(Machine& m) {
  const uint32_t installed = m.config.card.memoryBytes;
  std::fill(m.video.memory.begin() + installed, m.video.memory.begin() + m.video.paddingDirtyEnd, 0xFF);
}

void CleanPadding(Machine& m) {
  if (m.video.paddingDirtyEnd > m.config.card.memoryBytes) [[unlikely]] RefillPadding(m);
}

// The write view from `write` (null: writes vanish), noting how far into the
// padding it reaches.
void SetWriteView(Machine& m, uint8_t* write) {
  m.video.paddingDirtyEnd = 0;
  if (write != nullptr) {
    const auto end = static_cast<uint32_t>(write - m.video.memory.data()) + kViewBytes;
    if (end > m.config.card.memoryBytes) m.video.paddingDirtyEnd = end;
  }
  platform::detail::windows.writeView = write != nullptr ? write : writeSink.data();
}

// The read view from `read` (null: reads give 0xFF).
void SetReadView(const uint8_t* read) {
  platform::detail::windows.readView = read != nullptr ? read : kUnmapped.data();
}

// Where window `window` looks at its position: null past installed memory.
uint8_t* WindowView(Machine& m, int window) {
  const uint64_t offset = uint64_t{m.video.unitBytes} * platform::detail::windows.position[window];
  return offset < m.config.card.memoryBytes ? m.video.memory.data() + offset : nullptr;
}

// Which sets of window A platform::Interrupt may do inline from here on: those
// whose whole-way move would only give new views, the padding being clean now
// and staying clean.
void KeepInlineSets(const Machine& m) {
  const uint32_t installed = m.config.card.memoryBytes;
  const bool plain = m.video.vesaMode && m.video.exists[0] && m.video.writable && m.video.paddingDirtyEnd == 0 &&
                     m.video.unitBytes != 0 && installed >= kViewBytes && !videoWindowLive;
  // Positions past the table of views go the whole way.
  const uint32_t inside = plain ? (installed - kViewBytes) / m.video.unitBytes + 1 : 0;
  platform::detail::windows.setInline = std::min(inside, platform::detail::kInlinePositions);
}

// 4F05h set position: the window moves and so does the view it gives; the other
// view stays where it is, as its window does.
void MoveWindow(Machine& m, int window, uint16_t position) {
  VideoWindowStale();
  platform::detail::windows.position[window] = position;
  CleanPadding(m);
  uint8_t* view = WindowView(m, window);
  if (window == 0 && m.video.writable) SetWriteView(m, view);
  if (window == m.video.readWindow && m.video.readable) SetReadView(view);
  KeepInlineSets(m);
}

void SetMode(Machine& m, uint16_t mode, bool vesa, bool clear) {
  m.video.mode = mode;
  m.video.vesaMode = vesa;
  platform::detail::windows.position[0] = platform::detail::windows.position[1] = 0;
  if (clear) std::fill_n(m.video.memory.begin(), m.config.card.memoryBytes, 0);
  if (mode == 3) TextScreenClear();
  LoadCrtc(m);
  RefreshViews();
  CurrentFrontend()->OnPoll(Poll::ModeSet);
}

// 4F05h: BL the window (0 A, 1 B), BH 0 to set its position from DX, 1 to read it into DX.
void WindowControl(Machine& m, RegisterBlock& regs) {
  const int window = regs.bx & 0xFF;
  const int subfunction = regs.bx >> 8;
  const bool known = window <= 1 && subfunction <= 1 && m.video.exists[window];
  if (!m.video.vesaMode || !known) {
    regs.ax = m.video.vesaMode ? kVesaFailed : m.video.lastSetStatus;
    return;
  }
  if (subfunction == 0) {
    MoveWindow(m, window, regs.dx);
  } else {
    regs.dx = platform::detail::windows.position[window];
  }
  regs.ax = kVesaOk;
}

// The VESA functions but 4F05h.
void Vesa(Machine& m, RegisterBlock& regs, void* esdi) {
  switch (regs.ax) {
    case 0x4F01:
      if (!CardHasMode(m, regs.cx)) {
        regs.ax = kVesaFailed;
        return;
      }
      FillModeInfo(m, regs.cx, static_cast<uint8_t*>(esdi != nullptr ? esdi : Resolve(regs.es, regs.di)));
      regs.ax = kVesaOk;
      return;
    case 0x4F02: {
      const uint16_t mode = regs.bx & 0x3FFF;
      const uint16_t status = CardHasMode(m, mode) ? m.config.card.setModeStatus : kVesaFailed;
      regs.ax = status;
      if (status != kVesaOk) {
        m.video.lastSetStatus = status;
        return;
      }
      SetMode(m, mode, true, (regs.bx & 0x8000) == 0);
      return;
    }
    case 0x4F00:
    case 0x4F03: VesaInformation(m, regs, esdi); return;
    default:
      Unsupported(0x10, regs.ax);
      regs.ax = 0x0100;  // function not supported
      return;
  }
}

}  // namespace

bool CardHasMode(const Machine& m, uint16_t mode) {
  ModeShape shape{};
  if (!VesaShape(mode, shape)) return false;
  const CardConfig& card = m.config.card;
  const bool listed = mode == 0x100 ? card.hasMode100 : card.hasMode101;
  return listed && uint32_t{shape.width} * shape.height <= card.memoryBytes;
}

void ResetVideo(Machine& m) {
  VideoWindowStale();
  m.video = Video{};
  m.video.memory.assign(m.config.card.memoryBytes, 0);
  m.video.memory.resize(std::size_t{m.config.card.memoryBytes} + kViewBytes, 0xFF);
  m.video.unitBytes = uint32_t{m.config.card.granularityKB} * 1024;
  m.video.exists = {WindowAllows(m, 0, kExists), WindowAllows(m, 1, kExists)};
  m.video.writable = WindowAllows(m, 0, kWritable);
  m.video.readWindow = WindowAllows(m, 1, kReadable) ? 1 : 0;
  m.video.readable = WindowAllows(m, m.video.readWindow, kReadable);
  platform::detail::Windows& windows = platform::detail::windows;
  // Only positions whose whole view lies in the memory and its padding get one.
  for (uint32_t p = 0; p < platform::detail::kInlinePositions; ++p) {
    const uint64_t offset = uint64_t{m.video.unitBytes} * p;
    const bool inside = offset + kViewBytes <= m.video.memory.size() && m.video.unitBytes != 0;
    platform::detail::inlineViews[p] = inside ? m.video.memory.data() + offset : nullptr;
  }
  windows.readThroughA = m.video.readWindow == 0 && m.video.readable;
  windows.position[0] = windows.position[1] = 0;
  LoadCrtc(m);
  RefreshViews();
}

void RefreshViews() {
  Machine& m = M();
  VideoWindowStale();
  CleanPadding(m);
  if (!m.video.vesaMode) {
    SetWriteView(m, m.video.memory.data());
    SetReadView(m.video.memory.data());
  } else {
    SetWriteView(m, m.video.writable ? WindowView(m, 0) : nullptr);
    SetReadView(m.video.readable ? WindowView(m, m.video.readWindow) : nullptr);
  }
  KeepInlineSets(m);
}

namespace {

// Every function of the video BIOS but 4F05h, kept out of the window move's way.
[[gnu::noinline]] void OtherVideoFunction(RegisterBlock& regs, void* esdi) {
  Machine& m = M();
  const uint8_t ah = static_cast<uint8_t>(regs.ax >> 8);
  if (ah == 0x4F) {
    Count(0x10, regs.ax);
    Vesa(m, regs, esdi);
    return;
  }
  Count(0x10, ah);
  if (ah != 0x00) {
    VideoBios(m, regs, esdi);
    return;
  }
  const uint8_t al = static_cast<uint8_t>(regs.ax);
  const uint8_t mode = al & 0x7F;
  if (mode == 0x03 || mode == 0x13) SetMode(m, mode, false, mode == 0x13 && (al & 0x80) == 0);
}

}  // namespace

void VideoInterrupt(RegisterBlock& regs, void* esdi) {
  // Drawing moves the windows all the time; everything else comes at mode sets.
  if (regs.ax == 0x4F05) [[likely]] return platform::detail::WindowCall(regs);
  OtherVideoFunction(regs, esdi);
}

}  // namespace pc::detail

namespace platform::detail {
alignas(64) Windows windows{pc::detail::writeSink.data(), pc::detail::kUnmapped.data(), 0, 0, false, {0, 0}};
uint8_t* inlineViews[kInlinePositions];

void WindowCall(RegisterBlock& regs) {
  ++windows.windowCalls;
  pc::detail::WindowControl(pc::detail::M(), regs);
}
}  // namespace platform::detail

namespace pc {

uint8_t* VideoMemory() {
  detail::SyncVideoWindowCopy(false);
  return detail::M().video.memory.data();
}

std::size_t VideoMemorySize() { return detail::M().config.card.memoryBytes; }

uint16_t CurrentMode() { return detail::M().video.mode; }

int ScreenWidth() {
  const uint16_t mode = CurrentMode();
  return mode == 0x13 ? 320 : mode == 3 ? 0 : 640;
}

int ScreenHeight() {
  const uint16_t mode = CurrentMode();
  return mode == 0x13 ? 200 : mode == 0x100 ? 400 : mode == 0x101 ? 480 : 0;
}

void VisibleRgb(uint8_t* rgb) {
  const detail::Machine& m = detail::M();
  const std::size_t pixels = static_cast<std::size_t>(ScreenWidth()) * ScreenHeight();
  for (std::size_t i = 0; i < pixels; ++i) {
    const uint8_t* entry = &m.dac.entries[3 * m.video.memory[i]];
    for (int c = 0; c < 3; ++c) rgb[3 * i + c] = static_cast<uint8_t>((entry[c] << 2) | (entry[c] >> 4));
  }
}

}  // namespace pc
