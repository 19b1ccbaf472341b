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

bool CardHasMode(const Machine& m, uint16_t mode) {
  ModeShape shape{};
  if (!VesaShape(mode, shape)) return false;
  const CardConfig& card = m.config.card;
  const bool listed = mode == 0x100 ? card.hasMode100 : card.hasMode101;
  return listed && uint32_t{shape.width} * shape.height <= card.memoryBytes;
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

void SetMode(Machine& m, uint16_t mode, bool vesa, bool clear) {
  m.video.mode = mode;
  m.video.vesaMode = vesa;
  m.video.windowPosition = {0, 0};
  if (clear) std::fill_n(m.video.memory.begin(), m.config.card.memoryBytes, 0);
  LoadCrtc(m);
  RefreshViews();
  CurrentFrontend()->OnPoll(Poll::ModeSet);
}

void Vesa(Machine& m, RegisterBlock& regs, void* esdi) {
  switch (regs.ax) {
    case 0x4F01:
      if (!CardHasMode(m, regs.cx)) {
        regs.ax = kVesaFailed;
        return;
      }
      if (esdi != nullptr) FillModeInfo(m, regs.cx, static_cast<uint8_t*>(esdi));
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
    case 0x4F05: {
      const int window = regs.bx & 0xFF;
      const int subfunction = regs.bx >> 8;  // 0 set the position, 1 read it back
      const bool known = window <= 1 && subfunction <= 1 && WindowAllows(m, window, kExists);
      if (!m.video.vesaMode || !known) {
        regs.ax = m.video.vesaMode ? kVesaFailed : m.video.lastSetStatus;
        return;
      }
      if (subfunction == 0) {
        m.video.windowPosition[window] = regs.dx;
        RefreshViews();
      } else {
        regs.dx = m.video.windowPosition[window];
      }
      regs.ax = kVesaOk;
      return;
    }
    default: regs.ax = 0x0100; return;  // function not supported
  }
}

// A view that starts at byte `offset` of video memory.
uint8_t* Place(Machine& m, uint64_t offset) {
  return offset < m.config.card.memoryBytes ? m.video.memory.data() + offset : nullptr;
}

}  // namespace

void ResetVideo(Machine& m) {
  m.video = Video{};
  m.video.memory.assign(m.config.card.memoryBytes, 0);
  m.video.memory.resize(std::size_t{m.config.card.memoryBytes} + kViewBytes, 0xFF);
  LoadCrtc(m);
  RefreshViews();
}

void RefreshViews() {
  Machine& m = M();
  const uint32_t installed = m.config.card.memoryBytes;
  // Only a write view that reached past installed memory can have changed the padding.
  if (m.video.paddingDirtyEnd > installed) {
    std::fill(m.video.memory.begin() + installed, m.video.memory.begin() + m.video.paddingDirtyEnd, 0xFF);
  }
  m.video.paddingDirtyEnd = 0;
  uint8_t* write = nullptr;
  const uint8_t* read = nullptr;
  if (!m.video.vesaMode) {
    write = m.video.memory.data();
    read = write;
  } else {
    const uint64_t unit = uint64_t{m.config.card.granularityKB} * 1024;
    const int readWindow = WindowAllows(m, 1, kReadable) ? 1 : 0;
    if (WindowAllows(m, 0, kWritable)) write = Place(m, unit * m.video.windowPosition[0]);
    if (WindowAllows(m, readWindow, kReadable)) read = Place(m, unit * m.video.windowPosition[readWindow]);
  }
  if (write != nullptr) {
    const auto end = static_cast<uint32_t>(write - m.video.memory.data()) + kViewBytes;
    if (end > installed) m.video.paddingDirtyEnd = end;
  }
  platform::detail::writeView = write != nullptr ? write : writeSink.data();
  platform::detail::readView = read != nullptr ? read : kUnmapped.data();
}

void VideoInterrupt(RegisterBlock& regs, void* esdi) {
  Machine& m = M();
  const uint8_t ah = static_cast<uint8_t>(regs.ax >> 8);
  if (ah == 0x4F) {
    Count(0x10, regs.ax);
    Vesa(m, regs, esdi);
    return;
  }
  Count(0x10, ah);
  if (ah != 0x00) return;
  const uint8_t al = static_cast<uint8_t>(regs.ax);
  const uint8_t mode = al & 0x7F;
  if (mode == 0x03 || mode == 0x13) SetMode(m, mode, false, mode == 0x13 && (al & 0x80) == 0);
}

}  // namespace pc::detail

namespace platform::detail {
uint8_t* writeView = pc::detail::writeSink.data();
const uint8_t* readView = pc::detail::kUnmapped.data();
}  // namespace platform::detail

namespace pc {

uint8_t* VideoMemory() { return detail::M().video.memory.data(); }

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
