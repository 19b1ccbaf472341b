// Real-mode memory as a DOS program addresses it: the first megabyte and 64 KB
// (segment * 16 + offset), of which the interrupt table and BIOS data area page,
// the video window at A0000h and the text screen at B8000h answer; the rest ends
// the program, naming the address. The program's own buffers get segments of
// their own, so that a far pointer it builds of FP_SEG and FP_OFF finds them again.
//
// The video window natively: the card's memory is a memory file, and the 64 KB at
// A0000h are kept inaccessible while stale; the first touch after a window move or
// mode set maps the file there at window A's place and makes every window move go
// the whole way until the next one takes the mapping away again. So the library's
// window moves cost nothing while the program does not touch the window. In the
// page (no mappings, no signals) the window is a copy, brought up to date at the
// DOS layer's calls, window moves, mode sets and every frame shown.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "zelmora/platform/pc/machine.h"
#include "zelmora/platform/platform.h"

#ifndef __EMSCRIPTEN__
#include <pthread.h>
#include <sys/mman.h>

#include <csignal>
#include <unistd.h>
#endif

namespace pc::detail {

bool videoWindowLive = false;

namespace {

constexpr uint32_t kLowBytes = 0x110000;  // FFFF:FFFF is the last address
constexpr uint32_t kBiosBytes = 0x1000;   // 0000:0000 to 0000:0FFF, the vectors and the BIOS data area
constexpr uint32_t kWindowAt = 0xA0000;
constexpr uint32_t kTextAt = 0xB8000, kTextBytes = 0x8000;
// The program's own buffers: 32 KB-aligned blocks of the process under the
// segments 1000h to 9FFFh, where a DOS program's data lives.
constexpr uint16_t kFirstOwnSegment = 0x1000, kLastOwnSegment = 0x9FFF;
constexpr uintptr_t kOwnBlock = 0x8000;
std::vector<uintptr_t> ownBlocks;

// Where window A shows the card: the offset into its memory and how many bytes;
// `card` false when nothing answers there (no window A, or past installed memory).
struct Placement {
  uint32_t offset = 0, bytes = 0;
  bool card = false, writable = false;
};

Placement WindowPlacement(const Machine& m) {
  Placement p;
  if (!m.video.vesaMode) return {0, kViewBytes, true, true};
  const uint32_t windowKB = std::min<uint32_t>(m.config.card.windowKB, 64);
  p.bytes = windowKB * 1024;
  const uint64_t offset = uint64_t{m.video.unitBytes} * platform::detail::windows.position[0];
  p.card = m.video.exists[0] && offset < m.config.card.memoryBytes;
  p.offset = p.card ? static_cast<uint32_t>(offset) : 0;
  p.writable = m.video.writable;
  return p;
}

// The names of an address for a message: linear, and as segment:offset.
void NameAddress(uint32_t linear, char* out, std::size_t size) {
  std::snprintf(out, size, "%04X:%04X (%05Xh)", (linear >> 16) << 12, linear & 0xFFFF, linear);
}

[[noreturn]] void EndAtAddress(uint32_t linear, const char* why) {
  char name[32];
  NameAddress(linear, name, sizeof name);
  char text[200];
  const int length = std::snprintf(text, sizeof text, "zelmora: the program touched real-mode address %s: %s\n",
                                   name, why);
  std::fflush(stdout);
#ifdef __EMSCRIPTEN__
  // Never in a signal handler here: the page sees the end as any other.
  std::fputs(text, stderr);
  platform::Exit(kStrayAddressExitCode);
#else
  if (length > 0) {
    [[maybe_unused]] const auto written = ::write(2, text, static_cast<std::size_t>(length));
  }
  _exit(kStrayAddressExitCode);
#endif
}

// What lies at a linear address, for the page, where no fault tells: null where the program may go, else why not.
[[maybe_unused]] const char* Nothing(uint32_t linear) {
  if (linear < kBiosBytes) return nullptr;
  if (linear >= kTextAt && linear < kTextAt + kTextBytes) return nullptr;
  if (linear >= kWindowAt && linear < kWindowAt + kViewBytes) return nullptr;
  return "this PC has nothing there";
}

uint8_t* Low();

// The window as a copy of the card: filled at window A's place, and what the
// program stored in it since goes back to the card when it is merged.
std::vector<uint8_t> shadow;  // the window as last filled, made on the first copy
Placement copied;
bool copying = false;  // the window is a copy now (the page; a position between pages)

void FillCopy(Machine& m) {
  shadow.resize(kViewBytes);
  copied = WindowPlacement(m);
  uint8_t* window = Low() + kWindowAt;
  std::memset(window, 0xFF, copied.bytes);
  if (copied.card) {
    const uint32_t installed = m.config.card.memoryBytes;
    const uint32_t bytes = std::min(copied.bytes, installed - copied.offset);
    std::memcpy(window, m.video.memory.data() + copied.offset, bytes);
  }
  std::memcpy(shadow.data(), window, copied.bytes);
  copying = true;
  videoWindowLive = true;
  platform::detail::windows.setInline = 0;
}

// The bytes the program stored since the fill go to the card where the window shows it.
void MergeCopy(Machine& m) {
  // A machine being built has no memory yet: the copy was the last one's.
  if (!copied.card || !copied.writable || m.video.memory.size() < m.config.card.memoryBytes) return;
  const uint8_t* window = Low() + kWindowAt;
  const uint32_t bytes = std::min(copied.bytes, m.config.card.memoryBytes - copied.offset);
  uint8_t* card = m.video.memory.data() + copied.offset;
  for (uint32_t i = 0; i < bytes; ++i) {
    if (window[i] != shadow[i]) card[i] = window[i];
  }
}

#ifndef __EMSCRIPTEN__

uint8_t* low = nullptr;
std::size_t pageBytes = 4096;
struct sigaction previous {};

// The card's memory: two slots of one memory file, made at start-up (before a
// program may limit its file sizes), each room for the largest card and its padding.
constexpr std::size_t kSlotBytes = (16u << 20) + 2 * kViewBytes;
// The card's memory starts this far into its page, as the heap placed it: at the
// page's start the library's row copies from heap blocks ran up to 15% slower
// (loads meeting stores 4 KB apart). Real-mode memory is placed to match, so
// that A000:0000 lies as far into its page as the card's bytes do.
constexpr std::size_t kCardShift = 64;
int cardFile = -1;
uint8_t* cardSlots = nullptr;
std::array<bool, 2> slotTaken{};
bool cardPrivate = false;  // a forked child: its card is its own copy, which no window maps

// The window's present mapping.
uint8_t* mappedAt = nullptr;
std::size_t mappedBytes = 0;
uint32_t mappedCardEnd = 0;  // end of the card bytes it shows, for the padding

std::size_t PageRound(std::size_t bytes) { return (bytes + pageBytes - 1) / pageBytes * pageBytes; }

void Inaccessible(uint8_t* at, std::size_t bytes) {
  mmap(at, bytes, PROT_NONE, MAP_FIXED | MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
}

// The slot that holds the card memory at `memory`, or -1 when it is plain memory.
int SlotOf(const void* memory) {
  for (std::size_t slot = 0; slot < slotTaken.size(); ++slot) {
    if (slotTaken[slot] && memory == cardSlots + slot * kSlotBytes + kCardShift) return static_cast<int>(slot);
  }
  return -1;
}

// Where the slot holding the card memory at `memory` starts in the memory file, or -1 when no window can map it.
int64_t FileOffsetOf(const void* memory) {
  const int slot = SlotOf(memory);
  return slot < 0 || cardPrivate ? -1 : static_cast<int64_t>(static_cast<std::size_t>(slot) * kSlotBytes);
}

// In a forked child (a death test), the card must not be the parent's: the child's
// stores go to pages of its own from here on, and its window becomes a copy.
void ChildKeepsItsOwnCard() {
  if (cardSlots == nullptr) return;
  mmap(cardSlots, 2 * kSlotBytes, PROT_READ | PROT_WRITE, MAP_FIXED | MAP_PRIVATE, cardFile, 0);
  cardPrivate = true;
  if (videoWindowLive && !copying) {
    Inaccessible(mappedAt, mappedBytes);
    mappedAt = nullptr;
    mappedBytes = 0;
    mappedCardEnd = 0;
    videoWindowLive = false;
  }
}

// Host pages that hold the real-mode bytes [linear, linear + bytes).
uint8_t* PageDown(uint8_t* at) { return at - reinterpret_cast<uintptr_t>(at) % pageBytes; }
std::size_t PagesOver(uint32_t linear, uint32_t bytes) {
  uint8_t* first = PageDown(low + linear);
  return PageRound(static_cast<std::size_t>(low + linear + bytes - first));
}

// Maps the window at window A's place; false when `touched` lies past what it shows.
bool MapWindow(uint32_t touched) {
  Machine& m = M();
  const Placement p = WindowPlacement(m);
  if (touched >= p.bytes) return false;
  uint8_t* window = low + kWindowAt;
  // The pages start kCardShift bytes before A000:0000 and end past the window's last byte.
  uint8_t* pages = PageDown(window);
  const std::size_t bytes = PagesOver(kWindowAt, p.bytes);
  const int64_t file = p.card ? FileOffsetOf(m.video.memory.data()) : -1;
  if (p.card && file >= 0 && p.offset % pageBytes == 0) {
    const int protection = PROT_READ | (p.writable ? PROT_WRITE : 0);
    if (mmap(pages, bytes, protection, MAP_FIXED | MAP_SHARED, cardFile, static_cast<off_t>(file + p.offset)) ==
        MAP_FAILED) {
      EndAtAddress(kWindowAt + touched, "the window could not be mapped");
    }
    mappedCardEnd = static_cast<uint32_t>(p.offset - kCardShift + bytes);
  } else {
    // Nothing answers (stores vanish, loads give 0xFF), or a position between pages,
    // which cannot be mapped: the window is a copy until the next move.
    mmap(pages, bytes, PROT_READ | PROT_WRITE, MAP_FIXED | MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p.card) {
      FillCopy(m);
    } else {
      std::memset(window, 0xFF, p.bytes);
    }
    if (!p.writable) mprotect(pages, bytes, PROT_READ);
    mappedCardEnd = 0;
  }
  mappedAt = pages;
  mappedBytes = bytes;
  videoWindowLive = true;
  platform::detail::windows.setInline = 0;  // every window move now comes the whole way
  return true;
}

// Passes a fault that is not ours to the handler that was there before.
void Pass(int signal, siginfo_t* info, void* context) {
  if ((previous.sa_flags & SA_SIGINFO) != 0 && previous.sa_sigaction != nullptr) {
    previous.sa_sigaction(signal, info, context);
    return;
  }
  if (previous.sa_handler == SIG_DFL || previous.sa_handler == SIG_IGN) {
    std::signal(signal, SIG_DFL);  // the store faults again and ends the program as it would have
    return;
  }
  previous.sa_handler(signal);
}

void OnFault(int signal, siginfo_t* info, void* context) {
  const auto at = reinterpret_cast<uintptr_t>(info->si_addr);
  const auto base = reinterpret_cast<uintptr_t>(low);
  if (low != nullptr && at - base < kLowBytes) {
    const auto linear = static_cast<uint32_t>(at - base);
    const uint32_t inWindow = linear - kWindowAt;
    if (inWindow < kViewBytes) {
      if (!videoWindowLive && MapWindow(inWindow)) return;
      const bool past = inWindow >= WindowPlacement(M()).bytes;
      EndAtAddress(linear, past ? "it lies past the end of this card's window" : "window A cannot be written on this card");
    }
    EndAtAddress(linear, "this PC has nothing there");
  }
  Pass(signal, info, context);
}

uint8_t* Low() {
  if (low != nullptr) return low;
  pageBytes = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  void* reserved =
      mmap(nullptr, kLowBytes + pageBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (reserved == MAP_FAILED) SettingError("zelmora: no address space for real-mode memory");
  low = static_cast<uint8_t*>(reserved) + kCardShift;
  // Whole pages from kCardShift bytes before each area: its last kCardShift bytes are
  // left out, so that the next area (the video BIOS at C000:0000) still ends the program.
  mprotect(PageDown(low), PagesOver(0, kBiosBytes - kCardShift), PROT_READ | PROT_WRITE);
  mprotect(PageDown(low + kTextAt), PagesOver(kTextAt, kTextBytes - kCardShift), PROT_READ | PROT_WRITE);
  struct sigaction action {};
  action.sa_sigaction = OnFault;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  sigaction(SIGSEGV, &action, &previous);
  const int fd = memfd_create("zelmora-card", MFD_CLOEXEC);
  // A file size limit (ulimit -f) below the card's size refuses the file instead of
  // ending the program: the window is then a copy, as where no such file can be made.
  struct sigaction ignore {}, kept {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  const bool ignoring = sigaction(SIGXFSZ, &ignore, &kept) == 0;
  const bool sized = fd >= 0 && ftruncate(fd, static_cast<off_t>(2 * kSlotBytes)) == 0;
  if (ignoring) sigaction(SIGXFSZ, &kept, nullptr);
  if (sized) {
    void* slots = mmap(nullptr, 2 * kSlotBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (slots != MAP_FAILED) {
      cardFile = fd;
      cardSlots = static_cast<uint8_t*>(slots);
      pthread_atfork(nullptr, nullptr, ChildKeepsItsOwnCard);
    }
  }
  if (cardFile < 0 && fd >= 0) close(fd);
  return low;
}

#else  // the page: all of real-mode memory is plain bytes, the window a copy

alignas(64) uint8_t lowBytes[kLowBytes];
uint8_t* Low() { return lowBytes; }
#endif

}  // namespace

void* AllocateCardMemory(std::size_t bytes) {
#ifndef __EMSCRIPTEN__
  Low();
  // A window between pages maps whole pages: a slot keeps one page to spare.
  for (std::size_t slot = 0; cardSlots != nullptr && slot < slotTaken.size(); ++slot) {
    if (slotTaken[slot] || bytes + kCardShift + pageBytes > kSlotBytes) continue;
    slotTaken[slot] = true;
    return cardSlots + slot * kSlotBytes + kCardShift;
  }
  // No slot: plain memory, and the window cannot show it.
#endif
  return ::operator new(bytes, std::align_val_t{64});
}

void FreeCardMemory(void* memory, std::size_t bytes) {
#ifndef __EMSCRIPTEN__
  const int slot = SlotOf(memory);
  if (slot >= 0) {
    uint8_t* slotStart = cardSlots + static_cast<std::size_t>(slot) * kSlotBytes;
    madvise(slotStart, PageRound(bytes + kCardShift), cardPrivate ? MADV_DONTNEED : MADV_REMOVE);  // back to the system
    slotTaken[static_cast<std::size_t>(slot)] = false;
    return;
  }
#endif
  (void)bytes;
  ::operator delete(memory, std::align_val_t{64});
}

void RetireVideoWindow() {
  Machine& m = M();
  if (copying) MergeCopy(m);
  copying = false;
#ifndef __EMSCRIPTEN__
  Inaccessible(mappedAt, mappedBytes);
  // What the program stored past installed memory reads as 0xFF again after the move.
  const uint32_t paddingEnd = std::min<uint32_t>(mappedCardEnd, m.config.card.memoryBytes + kViewBytes);
  if (paddingEnd > m.config.card.memoryBytes) m.video.paddingDirtyEnd = std::max(m.video.paddingDirtyEnd, paddingEnd);
  mappedAt = nullptr;
  mappedBytes = 0;
  mappedCardEnd = 0;
#endif
  videoWindowLive = false;
}

void SyncVideoWindowCopy(bool start) {
#ifdef __EMSCRIPTEN__
  // In the page the copy starts at the DOS layer's first call.
  if (copying) MergeCopy(M());
  if (copying || start) FillCopy(M());
#else
  // Natively a copy is merged and taken away: the next touch fills it again, as it maps a window.
  (void)start;
  if (copying) RetireVideoWindow();
#endif
}

uint8_t* LowMemory() { return Low(); }

void* Resolve(uint16_t segment, uint16_t offset) {
  if (segment >= kFirstOwnSegment && segment <= kLastOwnSegment) {
    const std::size_t index = segment - kFirstOwnSegment;
    if (index < ownBlocks.size()) return reinterpret_cast<void*>(ownBlocks[index] + offset);
  }
  const uint32_t linear = uint32_t{segment} * 16 + offset;
#ifdef __EMSCRIPTEN__
  // Nothing traps a touch in the page: an address with nothing behind it ends the program now.
  if (const char* why = Nothing(linear)) EndAtAddress(linear, why);
#endif
  return Low() + linear;
}

// Made before main, so that a limit the program sets on file sizes never meets the card's file.
[[maybe_unused]] const uint8_t* const lowAtStart = Low();

}  // namespace pc::detail

namespace platform {

uint8_t* VideoWindowBase() { return pc::detail::Low() + pc::detail::kWindowAt; }

void* RealModeAddress(uint16_t segment, uint16_t offset) {
  RealModeSync();
  return pc::detail::Resolve(segment, offset);
}

void FarAddressOf(const void* at, uint16_t& segment, uint16_t& offset) {
  using namespace pc::detail;
  const auto address = reinterpret_cast<uintptr_t>(at);
  const auto low = reinterpret_cast<uintptr_t>(Low());
  if (address - low < kLowBytes) {
    const auto linear = static_cast<uint32_t>(address - low);
    // The segments a DOS program names these places by.
    if (linear >= kWindowAt && linear < kWindowAt + kViewBytes) segment = 0xA000;
    else if (linear >= kTextAt && linear < kTextAt + kTextBytes) segment = 0xB800;
    else if (linear >= 0x400 && linear < kBiosBytes) segment = 0x0040;
    else segment = static_cast<uint16_t>((linear >> 16) << 12);
    offset = static_cast<uint16_t>(linear - uint32_t{segment} * 16);
    return;
  }
  const uintptr_t block = address & ~(kOwnBlock - 1);
  auto it = std::find(ownBlocks.begin(), ownBlocks.end(), block);
  if (it == ownBlocks.end()) {
    if (ownBlocks.size() > kLastOwnSegment - kFirstOwnSegment) {
      pc::SettingError("zelmora: the program's far pointers span more memory than real mode has segments for");
    }
    ownBlocks.push_back(block);
    it = ownBlocks.end() - 1;
  }
  segment = static_cast<uint16_t>(kFirstOwnSegment + (it - ownBlocks.begin()));
  offset = static_cast<uint16_t>(address - block);
}

void RealModeSync() {
  pc::detail::Machine& m = pc::detail::M();
  pc::detail::AbsorbBiosData(m);
  pc::detail::PublishBiosData(m);
  pc::detail::SyncVideoWindowCopy(true);
}

}  // namespace platform
